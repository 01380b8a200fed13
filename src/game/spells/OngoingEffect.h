#pragma once

#include "engine/scene/Ref.h"
#include "game/economy/multipliers/MultiplierCollection.h"
#include "game/spells/ISpellTarget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vusk::game {

class SpellDefinition;
class SpellEffectDefinition;

/// One application of a spell effect, from the moment its spell begins it until it ends. A lasting one carries an id
/// from `CharacterEffectManager` and is registered there; units keep only that id. An instant one has the id 0 and is
/// never registered.
///
/// Effects are shared (`shared_ptr`): the spell's runner, the registry and the ailment tickers hold them. Links to the
/// caster and the targets are weak, so an effect never keeps a unit alive while it runs. When it ends, it keeps its
/// caster alive until the registry has cleaned up after it on the next frame, because that clean-up still reads the
/// caster (its level, for the values).
class OngoingEffect {
public:
    OngoingEffect() = default;

    std::uint64_t Id = 0;
    /// Seconds since it began; negative while a delayed effect waits.
    double ElapsedTime = 0;
    /// 2147483647 for an effect that lasts for ever; 0 or less for an instant one.
    double DurationSeconds = 0;
    engine::Ref<ISpellCaster> Caster;
    int CastEnvironmentIndex = -1;
    int CastRoomIndex = -1;
    /// -1 for none.
    float CastPosition = -1;
    std::shared_ptr<const SpellEffectDefinition> Definition;
    std::shared_ptr<const game::SpellDefinition> SpellDefinition;
    engine::Ref<ISpellTarget> InitialTarget;
    bool IsStun = false;
    /// A lasting effect of a constant spell without cool-down.
    bool ContinuousPassive = false;
    /// Owned rooms when it began, at least 1; -1 reads as the rooms owned now.
    int GeneratorsUponExistence = -1;
    bool IsStatusAilment = false;
    /// For a stolen spell, the unit it was taken from, whose level its values follow.
    engine::Ref<ISpellCaster> OriginalCaster;
    /// The targets of the latest application.
    std::vector<engine::Ref<ISpellTarget>> Targets;
    /// The gold and speed multipliers it has put on rooms, with the collections that hold them; ending it takes them
    /// out. The collections belong to the economy, which outlives every effect.
    MultiplierCollection::Multiplier ActiveMultiplier;
    MultiplierCollection* ActiveMultiplierCollection = nullptr;
    MultiplierCollection::Multiplier ActiveSpeedMultiplier;
    MultiplierCollection* ActiveSpeedMultiplierCollection = nullptr;

    /// The identifier of the effect row that ended last, for reports about effects whose room has gone.
    static inline std::string MostRecentSpellEffectId;

    bool IsActuallyOngoing() const { return DurationSeconds > 0; }

    /// An effect value as the game uses it: grown with the caster's level (the original caster's, for a stolen
    /// spell), and boosted for passive and stolen spells of the player's monsters.
    float LevelledMultiply(float effectValue) const;
    /// The same without the boosts, for the passive boost itself.
    float LevelledMultiplyNoPassives(float effectValue) const;
    /// Whether units must keep it among the effects that change their numbers.
    bool IsMultiplier() const;

    /// Ends it: the registry forgets it at once, and units, raiders and visuals lose it on the next frame. Its gold
    /// multipliers go at once.
    void Terminate();

    /// Holds the caster until the registry's next clean-up. Called by the registry when the effect ends.
    void PinCasterForCleanUp() { m_casterPin = Caster ? Caster->KeepAlive() : nullptr; }
    void ReleaseCaster() { m_casterPin.reset(); }

    bool operator==(const OngoingEffect& other) const { return Id == other.Id; }

private:
    std::shared_ptr<const void> m_casterPin;
};

} // namespace vusk::game
