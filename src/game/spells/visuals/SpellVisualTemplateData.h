#pragma once

#include "base/Enum.h"
#include "engine/content/Type.h"
#include "game/app/data/ResourcesObject.h"
#include "game/audio/SFXAudioKey.h"
#include "game/spells/SpellTypes.h"

namespace vusk::game {

/// Where the copies of a visual are placed: on a unit, or on one or more rooms around the room the spell was cast in.
VUSK_ENUM(SpellVisualTargets, Caster = 0, Targets = 1, Room = 2, CurrentRoom = 3, AllRooms = 4, AdjacentBelow = 5,
          AdjacentAbove = 6, AdjacentBoth = 7, RoomBelow = 8, RoomAbove = 9, AllVusksAllRooms = 10);

/// One look that a spell shows at one moment: which prepared object is copied, on which trigger, and where.
struct SpellVisualTemplateData {
    static void Describe(engine::Type<SpellVisualTemplateData>& type);

    /// The prepared visual to copy; its root carries a SpellVisual.
    ResourcesObject Template;
    /// In the room's interface layer rather than among the units.
    bool UI = false;
    SpellVisualTargets Target = SpellVisualTargets::Targets;
    SpellVisualTriggers Trigger = SpellVisualTriggers::Invalid;
    /// False: a caster's instant effects show this only once at a time, however often they fire.
    bool AllowMultiplePerCaster = true;
    /// Mirrored when a raider casts, so that it faces the way the heroes walk.
    bool CanBeFlipped = false;
    SFXAudioKey SpellCastSound = SFXAudioKey::None;
};

} // namespace vusk::game
