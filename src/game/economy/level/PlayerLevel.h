#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/IUpdatable.h"
#include "game/economy/level/PlayerLevelInfo.h"
#include "game/profile/IProfileDelegate.h"

namespace vusk::game {

/// The player's experience, the level that follows from it, and the perks of the levels reached. Experience only
/// grows, except through SetLevel. The viewed values let the screens celebrate a new level once.
///
/// Levels count from 1; the last row's cost is never paid, so the highest level is the number of rows.
class PlayerLevel final : public engine::Component,
                          public IInitialised,
                          public IDataLoadable,
                          public IUpdatable,
                          public IProfileDelegate {
public:
    /// The first effect of the perks that strengthen PvP attacks.
    static constexpr std::string_view ATTACK_DAMAGE_EFFECT = "player_level_attack_dmg_pvp_effect_1";

    int TotalXP() const { return m_totalXpAvailable; }
    const std::vector<PlayerLevelInfo*>& Perks() const { return m_perks; }
    int LevelCount() const { return static_cast<int>(m_levels.size()); }
    int AttackDamageMultiplier() const { return m_attackDamageMultiplier; }

    int ViewedLevel() const { return m_viewedLevel; }
    void SetViewedLevel(int level);
    int ViewedXP() const { return m_viewedXp; }
    void SetViewedXP(int xp);
    bool ViewedLevelUp() const { return m_viewedLevelUp; }
    void SetViewedLevelUp(bool viewed);

    int DetermineLevel() const;
    int DetermineLevel(int& unspentXp, int& requiredXpForNextLevel) const;
    int DetermineLevel(int totalXpAvailable, int& unspentXp, int& requiredXpForNextLevel) const;

    void AddXP(int amount);
    /// The start of `level` plus `percent` of the way to the next. The perks follow at the next AddXP or load.
    void SetLevel(int level, double percent);

    void ApplyPerks();
    void ReactivateAllPerks() { ApplyPerks(); }
    void DeactivateAllPerks();

    /// Lets tests give the perks spells of their own.
    void SetSpellMaker(PlayerLevelInfo::SpellMaker makeSpell) { m_makeSpell = std::move(makeSpell); }

    void Initialise() override {}
    void Shutdown() override {}
    void LoadData(IDataLoader& loader) override;
    void UpdateTime(double deltaTime) override;
    void AddTime(double /*deltaTime*/) override {}
    std::string Id() const override { return "PlayerLevel"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override { ApplyPerks(); }
    void CheckContent() const override;
    /// Throws unless the level table read through `loader` counts up from level 1, each level but the last costs
    /// experience, and every perk names a spell that the spell table holds.
    static void CheckTables(IDataLoader& loader);

    /// After every change of the experience.
    Event<PlayerLevel&> XpAdded;

private:
    void BuildLevels(const PlayerLevelDatabase& table);
    void ReportNewPerks(int activePerks);
    void QueueSave();

    PlayerLevelInfo::SpellMaker m_makeSpell;
    std::vector<std::unique_ptr<PlayerLevelInfo>> m_levels;
    std::vector<PlayerLevelInfo*> m_perks;
    int m_totalXpAvailable = 0;
    int m_viewedLevel = 0;
    int m_viewedXp = 0;
    bool m_viewedLevelUp = false;
    int m_attackDamageMultiplier = 0;
};

} // namespace vusk::game
