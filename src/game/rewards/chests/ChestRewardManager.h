#pragma once

#include "engine/scene/Component.h"
#include "game/analytics/EconomyTracking.h"
#include "game/profile/IProfileDelegate.h"
#include "game/rewards/chests/Chest.h"

#include <memory>
#include <vector>

namespace vusk::game {

class LimitedTimeOffer;
struct LeaderboardDailyReward;

/// The way every feature gives the player a chest. Preparing a chest rolls it (unless its contents are pending
/// already) and records its contents as owed; the opening screen shows one chest sequence at a time and, when the
/// player continues, hands the chest back here to be paid.
///
/// What is owed is stored at once for a saveable chest, and what was owed when the game stopped is paid during the
/// next load, without a screen. A chest that is not saveable (bought for real money, which the store pays anyway)
/// is never recorded, so that no restart can pay it a second time.
class ChestRewardManager final : public engine::Component, public IProfileDelegate {
public:
    static constexpr std::string_view PROFILE_KEY = "zvk:crm";

    /// One owed content, as stored.
    struct PendingReward {
        std::shared_ptr<RewardContent> Contents;
        EconomyTracking::Context Context = EconomyTracking::Context::Debug;
        /// How many times it is owed.
        int Count = 1;
    };

    /// Prepares the chest and starts its sequence, which waits for its turn; it does not wait for the sequence.
    void ObtainChest(std::shared_ptr<Chest> chest, EconomyTracking::Context context, const LimitedTimeOffer* offer,
                     bool isPVEEvent);
    /// The same, ending when the player has closed the chest screen.
    engine::Routine ObtainChestRoutine(std::shared_ptr<Chest> chest, EconomyTracking::Context context,
                                       const LimitedTimeOffer* offer, bool isPVEEvent);
    /// The opening of a chest that PrepareChest has already recorded as owed, ending when the screen has closed.
    engine::Routine OpenPreparedChestRoutine(std::shared_ptr<Chest> chest, bool isPVEEvent);
    /// Several chests in one screen, opened one by one or all at once.
    engine::Routine ObtainMultipleChestRoutine(std::vector<std::shared_ptr<Chest>> multipleChests,
                                               EconomyTracking::Context context, const LimitedTimeOffer* offer,
                                               bool isPVEEvent);
    engine::Routine ObtainDailyRewardsRoutine(std::vector<LeaderboardDailyReward> dailyRewards,
                                              EconomyTracking::Context context, int level);
    void ObtainInboxMultipleRewards(std::shared_ptr<Chest> chest,
                                    std::vector<std::shared_ptr<RewardContent>> monthlyRewards,
                                    std::shared_ptr<Chest> csChest);

    /// Fills the chest unless some of its contents are owed already, and records every content as owed.
    void PrepareChest(Chest& chest, const LimitedTimeOffer* offer, EconomyTracking::Context defaultChestContext);
    /// Pays the chest's contents: for a saveable chest, only those still owed, once each.
    void CollectChestRewards(Chest& chest);
    /// Forgets what the chest owes, without saving. Nothing for null.
    void RemovePendingReward(const Chest* chest);

    bool IsChestOpenSequenceInProgress() const { return m_chestOpenSequenceIsInProgress; }
    /// Null when the content is not owed.
    const PendingReward* FindPendingReward(int chestRewardIdentifier) const;
    int PendingRewardCount() const { return static_cast<int>(m_pendingRewards.size()); }

    std::string Id() const override { return "ChestRewardManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;

private:
    PendingReward* FindPending(int chestRewardIdentifier);
    void QueueSave();

    /// Waits for the turn of this sequence and takes it.
    engine::Routine TakeTurn();
    /// Loads the chest screen; null when it did not come to the top.
    static engine::Routine LoadScreen(bool isPVEEvent);
    void EndSequence(bool remindOfMonthlyCard);

    engine::Routine SingleChestOpenRoutine(std::shared_ptr<Chest> chest, bool isPVEEvent);
    engine::Routine MultipleChestOpenRoutine(std::vector<std::shared_ptr<Chest>> chests, bool isPVEEvent);
    engine::Routine DailyRewardsOpenRoutine(std::vector<LeaderboardDailyReward> dailyRewards);
    engine::Routine InboxOpenRoutine(std::shared_ptr<Chest> chest,
                                     std::vector<std::shared_ptr<RewardContent>> monthlyRewards,
                                     std::shared_ptr<Chest> csChest);

    /// In the order in which they became owed.
    std::vector<std::pair<int, PendingReward>> m_pendingRewards;
    std::vector<PendingReward> m_loadedPendingRewards;
    bool m_chestOpenSequenceIsInProgress = false;
};

} // namespace vusk::game
