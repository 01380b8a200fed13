#pragma once

#include "engine/scene/Component.h"
#include "game/spells/SpellTypes.h"

#include <cstdint>
#include <string>

namespace vusk::game {

class ISpellCaster;
class ISpellTarget;
class OngoingEffect;

/// Spawns and ends the animated visuals of spell effects. The spell code never makes a visual itself: it names the
/// moment (the trigger), and this looks up what the effect shows then and where.
///
/// It owns the visuals it spawns until they are ended or destroy themselves. Without a manager, or before the
/// dungeon view is ready, nothing is shown and nothing is reported.
// TODO(spells): the visuals table, the copies placed on units and rooms, and their animations. Until then nothing is
// spawned, so there is nothing to end.
class SpellVisualsManager final : public engine::Component {
public:
    /// The manager of the running game, or null; cheap enough to ask on every application of an effect.
    static SpellVisualsManager* Instance();

    /// Shows the effect's visuals for a trigger; `target` may be null.
    void SpawnSpellVisuals(const OngoingEffect& /*effect*/, ISpellTarget* /*target*/, SpellVisualTriggers /*trigger*/,
                           const std::string& /*text*/) {}
    /// The same once the dungeon view is ready, for a moment that may come before it (a steal at start-up).
    void SpawnSpellVisualsWait(const OngoingEffect& /*effect*/, ISpellTarget* /*target*/,
                               SpellVisualTriggers /*trigger*/, const std::string& /*text*/) {}
    /// Ends every visual of a lasting effect that has ended.
    void End(std::uint64_t /*ongoingEffectId*/) {}
    /// Ends the visuals that a running effect shows on one target that it no longer reaches.
    void EndVisualsForTarget(const OngoingEffect& /*effect*/, const ISpellTarget& /*target*/) {}
    /// Ends the visuals of the instant effects of a caster that stops all its effects.
    void EndVisualsForCaster(const ISpellCaster& /*caster*/) {}

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace vusk::game
