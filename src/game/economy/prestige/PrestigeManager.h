#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/economy/prestige/PrestigeDataDefinition.h"
#include "game/economy/prestige/PrestigeVisualDatabase.h"

namespace vusk::game {

/// Trades the rooms and gold of a run for prestige currency. It keeps no state of its own: what it pays for lies with
/// the rooms, the raids and the wallets, and the reset is done by everyone who listens to its two passes.
///
/// Without a balancing row every term is 0; the content check refuses an empty table.
class PrestigeManager final : public engine::Component, public IDataLoadable {
public:
    struct PrestigeReward {
        double Upgrades = 0; ///< rooms, room levels and what the run gathered
        double Audits = 0;
        double Raids = 0;
        double SpellBonus = 0; ///< what the spells' multiplier adds
        double Total = 0;      ///< what is paid
    };

    static void Describe(engine::Type<PrestigeManager>& type);

    PrestigeReward GetCurrentPrestigeReward() const;

    double PrestigeEarnedByUnlockingRooms() const;
    double PrestigeEarnedByUpgradingRooms() const;
    double PrestigeEarnedByRaids(int auditsWon) const;
    double PrestigeEarnedByPVPRaids(int pvpsWon) const;

    /// The term that grows with the cube of a count.
    double CalculateAmount(double count, double muliplier) const;
    static double CalculateRaidBonus(double count, double muliplier) { return count * muliplier; }

    /// What the last won audit, or PvP raid, added to the payout. Call it right after the win has been counted.
    double GetLastRaidPrestigeEarnAmount() const;
    double GetLastPVPRaidPrestigeEarnAmount() const;

    /// Pays the current reward, resets the run and saves everything, all before it returns. Gives what it paid.
    PrestigeReward Prestige();

    bool DEBUG_AlwaysAllowPrestige() const { return m_alwaysAllowPrestige; }
    void SetDEBUG_AlwaysAllowPrestige(bool allow);

    const PrestigeVisualDatabase& VisualDatabase() const { return m_visualDatabase; }

    void LoadData(IDataLoader& loader) override;
    void CheckContent() const override;

    /// First the owners of run state reset it, then the views redraw.
    Event<> OnPrestigeDataPass;
    Event<> OnPrestigeVisualPass;

private:
    int AuditsWon() const;
    int PVPRaidsWon() const;

    bool m_alwaysAllowPrestige = false;
    PrestigeVisualDatabase m_visualDatabase;
    std::shared_ptr<const PrestigeDataDefinition> m_balancing;
};

} // namespace vusk::game
