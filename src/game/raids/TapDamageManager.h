#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/raids/TapDamageDefinition.h"

#include <memory>
#include <vector>

namespace vusk::game {

class ISpellTarget;
class RaidCharacter;
class RaidLocators;
class RaidManager;
class TapDamageAnimator;

/// The player's taps during a raid: a tap deals damage to the enemy nearest the touch (a hero in the own dungeon, a
/// defender in a dungeon the player attacks), flashes there and sounds a hit; in the own dungeon it also pokes the
/// room's own defender and trap, which fires their tap spells. The dungeon view hands it every tap on a room or the
/// entrance.
///
/// A tap's base damage comes from the tap table by the level of the tapped room; spell effects multiply it. Taps
/// closer together than the intervals count once.
class TapDamageManager final : public engine::Component, public IInitialised, public IDataLoadable {
public:
    static constexpr int MAX_TAP_DAMAGE_VISUALS = 4;
    static constexpr float MIN_TAP_INTERVAL = 0.034F;

    static void Describe(engine::Type<TapDamageManager>& type);

    void Initialise() override;
    void Shutdown() override {}
    void LoadData(IDataLoader& loader) override;

    /// True when the tap hit an enemy or fired a poke.
    bool TryTap(engine::Vec3 screenPosition, const RaidLocators& locators, int roomIndex);
    bool TapEnemyMonster(engine::Vec3 point, const RaidLocators& locators, int roomIndex);
    bool PokeDefender(engine::Vec3 point, const RaidLocators& locators, int roomIndex);
    bool PokeTrap(engine::Vec3 point, const RaidLocators& locators, int roomIndex);
    bool PokeRaidCharacter(RaidCharacter* target, bool directHit);
    /// The view under `container` nearest the point, of the kind T, in the location shown and targetable.
    template <class T>
    T* GetClosestToTap(engine::Vec3& targetPosition, engine::Vec3 point, engine::Node* container, bool mustBeTapped);
    /// The tap's blow: the room's base damage, times the tap effects of the game, the room and the enemy's room.
    void ApplyTapDamage(ISpellTarget* target);
    void SpawnTapDamageVisual(engine::Node& parent, engine::Vec3 position);

    float TimeSinceLastTap() const { return m_timeSinceLastTap; }
    void SetTapTables(std::shared_ptr<const TapDamageDatabase> table) { m_tapDamageTable = std::move(table); }

private:
    void OnUpdate() override;

    float m_tapDamageInterval = 0.1F;
    float m_tapSpellInterval = 0.1F;
    engine::Ref<TapDamageAnimator> m_tapTemplate;
    std::vector<engine::Ref<TapDamageAnimator>> m_tapVisuals;
    int m_currentFlashImage = 0;
    float m_timeSinceLastTap = 1;
    std::shared_ptr<const TapDamageDatabase> m_tapDamageTable;
};

} // namespace vusk::game
