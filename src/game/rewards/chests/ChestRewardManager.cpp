/*
 * Takes a chest from being given to being paid, and keeps a stored list of what is still owed in
 * between. The Obtain methods run PrepareChest before their opening routine first waits, so a
 * saveable chest is on record before its screen appears. The opening routines share one flag as
 * their turn, load the popup, fill it and wait until it closes; payment happens in
 * CollectChestRewards, which takes the records off again. After a restart LoadProfile reads the
 * stored records into a separate list, and PostLoadProfile pays them directly.
 */
#include "game/rewards/chests/ChestRewardManager.h"

#include "base/Format.h"
#include "base/Json.h"
#include "base/ScopeExit.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/events/LeaderboardDailyReward.h"
#include "game/offers/LimitedTimeOffer.h"
#include "game/offers/MonthlyCardManager.h"
#include "game/profile/Profile.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/rewards/chests/views/ChestOpenScreen.h"
#include "game/rewards/missions/MissionTracker.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::KeyValueStorage;
using Vorlan::ListValue;

void ChestRewardManager::ObtainChest(std::shared_ptr<Chest> chest, EconomyTracking::Context context,
                                     const LimitedTimeOffer* offer, bool isPVEEvent) {
    // Preparation needs the chest before the next line moves the pointer into the routine.
    PrepareChest(*chest, offer, context);
    StartRoutine(SingleChestOpenRoutine(std::move(chest), isPVEEvent));
}

// The chest is taken by value, so the routine itself keeps it alive across the frames it waits.
engine::Routine ChestRewardManager::ObtainChestRoutine(std::shared_ptr<Chest> chest, EconomyTracking::Context context,
                                                       const LimitedTimeOffer* offer, bool isPVEEvent) {
    PrepareChest(*chest, offer, context);
    co_await SingleChestOpenRoutine(std::move(chest), isPVEEvent);
}

// A saveable chest that was never prepared has no records, and CollectChestRewards would then pay
// nothing for it.
engine::Routine ChestRewardManager::OpenPreparedChestRoutine(std::shared_ptr<Chest> chest, bool isPVEEvent) {
    co_await SingleChestOpenRoutine(std::move(chest), isPVEEvent);
}

engine::Routine ChestRewardManager::ObtainMultipleChestRoutine(std::vector<std::shared_ptr<Chest>> multipleChests,
                                                               EconomyTracking::Context context,
                                                               const LimitedTimeOffer* offer, bool isPVEEvent) {
    // The whole group is prepared before the first wait, so if the game stops while one chest is
    // on screen, the saveable ones not yet paid are still on record.
    for (const auto& chest : multipleChests) {
        PrepareChest(*chest, offer, context);
    }
    co_await MultipleChestOpenRoutine(std::move(multipleChests), isPVEEvent);
}

engine::Routine ChestRewardManager::ObtainDailyRewardsRoutine(std::vector<LeaderboardDailyReward> dailyRewards,
                                                              EconomyTracking::Context context, int /*level*/) {
    const auto chests = ManagerCollection::Get<ChestManager>();
    for (LeaderboardDailyReward& reward : dailyRewards) {
        // Two rewards with the same chest id can get the same chest object, as none is prepared
        // until the loop below. PrepareChest then raises the count of its pending contents instead
        // of rolling again.
        reward.SetChest(chests ? chests->MakeChest(reward.ChestID) : nullptr);
    }
    // Rewards without a chest go first, since the next loop follows the chest pointer without a
    // test.
    std::erase_if(dailyRewards, [](const LeaderboardDailyReward& reward) { return !reward.GetChest(); });
    for (const LeaderboardDailyReward& reward : dailyRewards) {
        PrepareChest(*reward.GetChest(), nullptr, context);
    }
    // Reported here once for the whole list; CollectChestRewards leaves out its own report for
    // chests in the LeaderboardChest context.
    EconomyTracking::DailyRewardsGained(dailyRewards, EconomyTracking::Context::LeaderboardChest);
    co_await DailyRewardsOpenRoutine(std::move(dailyRewards));
}

void ChestRewardManager::ObtainInboxMultipleRewards(std::shared_ptr<Chest> chest,
                                                    std::vector<std::shared_ptr<RewardContent>> monthlyRewards,
                                                    std::shared_ptr<Chest> csChest) {
    // Just the main chest is prepared here; monthlyRewards and csChest go on to the screen as they
    // came.
    PrepareChest(*chest, nullptr, EconomyTracking::Context::Debug);
    StartRoutine(InboxOpenRoutine(std::move(chest), std::move(monthlyRewards), std::move(csChest)));
}

// The result points into m_pendingRewards, so it must not be used after a record has been added or
// erased.
ChestRewardManager::PendingReward* ChestRewardManager::FindPending(int chestRewardIdentifier) {
    const auto found =
        std::ranges::find(m_pendingRewards, chestRewardIdentifier, &decltype(m_pendingRewards)::value_type::first);
    return found != m_pendingRewards.end() ? &found->second : nullptr;
}

const ChestRewardManager::PendingReward* ChestRewardManager::FindPendingReward(int chestRewardIdentifier) const {
    // The cast lets both versions share one search; FindPending changes nothing, and the result
    // goes out as const again.
    return const_cast<ChestRewardManager*>(this)->FindPending(chestRewardIdentifier);
}

namespace {

/// The offer's event and its first day, as the trackers know it.
std::string TrackedEventId(const LimitedTimeOffer& offer) {
    const DateTime start = offer.StartTime();
    // The parts after the semicolon are two digits each: a start in year 2031, month 4, day 9
    // gives 310409.
    return Format("{0};{1:00}{2:00}{3:00}", offer.EventID(), start.Year() % 100, start.Month(), start.Day());
}

void ReportFeaturedCollectables(const LimitedTimeOffer& offer, const RewardContent& content,
                                EconomyTracking::Context context) {
    const std::string eventId = TrackedEventId(offer);
    for (const RewardContent::List* list : {&content.Characters, &content.Traps, &content.Spells}) {
        for (const CharacterReward& entry : *list) {
            // A chest can mix offer rewards with ordinary ones; entries of another origin are
            // passed over.
            if (entry.Origin == RewardDefinition::RewardOrigin::LTEReward) {
                EconomyTracking::LTECollectableGained(entry.ID, entry.Duplicates, context, eventId);
            }
        }
    }
}

} // namespace

void ChestRewardManager::PrepareChest(Chest& chest, const LimitedTimeOffer* offer,
                                      EconomyTracking::Context defaultChestContext) {
    auto& contents = chest.Contents();
    // Empty entries go first, because the loops below follow Content without a test.
    std::erase_if(contents, [](const Chest::ChestReward& reward) { return !reward.Content; });
    // Contents made outside a chest carry no identifier yet; without one, two of them would share a record.
    for (Chest::ChestReward& reward : contents) {
        if (reward.Content->ChestRewardIdentifier() < 0) {
            reward.Content->SetChestRewardIdentifier(Chest::NextChestRewardIdentifier());
        }
    }
    bool alreadyPending = false;
    if (chest.IsSaveable()) {
        for (const Chest::ChestReward& reward : contents) {
            if (PendingReward* pending = FindPending(reward.Content->ChestRewardIdentifier())) {
                // The same contents prepared again are owed once more, not rolled again: Count
                // goes from 1 to 2, and two collections each pay the same roll.
                ++pending->Count;
                alreadyPending = true;
            }
        }
    }
    // One pending content is enough to keep the chest as it is; a new roll would replace contents
    // that are already owed.
    if (!alreadyPending) {
        chest.CreateChestContents(defaultChestContext, offer);
    }
    for (const Chest::ChestReward& reward : chest.Contents()) {
        if (chest.Offer() && chest.Offer()->IsTracked()) {
            ReportFeaturedCollectables(*chest.Offer(), *reward.Content, reward.Context);
        }
        // A chest that is not saveable is paid without the pending records, so it keeps none: a record that a
        // later save stored would pay it again at the next start.
        if (chest.IsSaveable() && !FindPending(reward.Content->ChestRewardIdentifier())) {
            // The record shares the content with the chest, so it can outlive the chest. A content
            // counted above already has its record and gets no second one.
            m_pendingRewards.emplace_back(reward.Content->ChestRewardIdentifier(),
                                          PendingReward{reward.Content, reward.Context, 1});
        }
    }
    chest.MarkPrepared();
    // Missions count a chest when it is prepared, not when it is collected, so the count does not
    // depend on the screen.
    if (MissionTracker* missions = MissionTracker::Get()) {
        missions->OnChestOpened();
    }
    // Written at once instead of queued, so that the storage has the debt before the opening
    // sequence begins to wait.
    if (chest.IsSaveable()) {
        SaveProfile();
    }
}

void ChestRewardManager::CollectChestRewards(Chest& chest) {
    const auto rewards = ManagerCollection::Get<RewardManager>();
    for (const Chest::ChestReward& reward : chest.Contents()) {
        if (chest.IsSaveable()) {
            const int identifier = reward.Content->ChestRewardIdentifier();
            PendingReward* pending = FindPending(identifier);
            // No record means that the content was paid before or was dropped by
            // RemovePendingReward, so collecting a saveable chest twice does not pay twice.
            if (!pending) {
                continue;
            }
            if (chest.EconomyTrackingContext() != EconomyTracking::Context::LeaderboardChest) {
                EconomyTracking::ChestGained(chest, pending->Count, chest.EconomyTrackingContext());
            }
            // One call settles one count: from 2 the record stays with 1, from 1 it is erased. The
            // pending pointer is not valid after the erase.
            if (--pending->Count < 1) {
                std::erase_if(m_pendingRewards, [&](const auto& entry) { return entry.first == identifier; });
            }
        }
        // Queued before the grant, whose immediate save then writes the payment and the removal together.
        QueueSave();
        if (rewards) {
            rewards->ApplyRewardContents(*reward.Content, reward.Context);
        }
    }
    chest.MarkCollected();
}

void ChestRewardManager::RemovePendingReward(const Chest* chest) {
    if (!chest) {
        return;
    }
    for (const Chest::ChestReward& reward : chest->Contents()) {
        if (reward.Content) {
            const int identifier = reward.Content->ChestRewardIdentifier();
            // The whole record goes, whatever its Count: a content owed three times is no longer
            // owed at all.
            std::erase_if(m_pendingRewards, [&](const auto& entry) { return entry.first == identifier; });
        }
    }
}

// Registers this object with the profile for a later save. Without a profile nothing is queued,
// and the stored list stays as it is until SaveProfile runs.
void ChestRewardManager::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

engine::Routine ChestRewardManager::TakeTurn() {
    // Waiting sequences look again each frame. The first to find the flag clear sets it before it
    // waits again, so the others keep waiting; nothing here promises that they go in the order in
    // which they came.
    while (m_chestOpenSequenceIsInProgress) {
        co_await engine::NextFrame();
    }
    m_chestOpenSequenceIsInProgress = true;
    co_await engine::NextFrame();
}

// Hands no screen back: the opening routines look for it with CurrentScreen afterwards. Without a
// SceneTransitionManager this ends at once and they find none.
engine::Routine ChestRewardManager::LoadScreen(bool isPVEEvent) {
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        co_await scenes->LoadPopupAysnc(isPVEEvent ? PopupType::EventChestSummary : PopupType::ChestSummary);
    }
}

namespace {

/// Wherever the screen lies: a view that came by itself in the frame it came up, as the welcome back does for a
/// player who returns just then, may lie over it, and the chest must still be there to open once that has gone.
ChestOpenScreen* CurrentScreen() {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    return scenes ? scenes->GetStackedPopup<ChestOpenScreen>() : nullptr;
}

} // namespace

void ChestRewardManager::EndSequence(bool remindOfMonthlyCard) {
    // The turn is given up before the reminder is shown, so the reminder does not hold back the
    // next chest.
    m_chestOpenSequenceIsInProgress = false;
    if (remindOfMonthlyCard) {
        MonthlyGemCardManager::ShowDaysLeftUpsell();
    }
}

engine::Routine ChestRewardManager::SingleChestOpenRoutine(std::shared_ptr<Chest> chest, bool isPVEEvent) {
    co_await TakeTurn();
    // Gives the turn back if the routine is destroyed or throws during a wait below; otherwise
    // later sequences would wait in TakeTurn for good.
    ScopeExit turn([this] { m_chestOpenSequenceIsInProgress = false; });
    co_await LoadScreen(isPVEEvent);
    // Without a screen the sequence simply ends. A saveable chest then stays on record and is paid
    // after the next profile load.
    if (ChestOpenScreen* screen = CurrentScreen()) {
        screen->Populate(chest);
        co_await screen->WaitForClose();
    }
    // From here EndSequence clears the flag, so the guard must not clear it a second time.
    turn.Dismiss();
    EndSequence(true);
}

engine::Routine ChestRewardManager::MultipleChestOpenRoutine(std::vector<std::shared_ptr<Chest>> chests,
                                                             bool isPVEEvent) {
    co_await TakeTurn();
    ScopeExit turn([this] { m_chestOpenSequenceIsInProgress = false; });
    co_await LoadScreen(isPVEEvent);
    if (ChestOpenScreen* screen = CurrentScreen(); screen && !chests.empty()) {
        // One screen shows the whole group, so the group takes a single turn and not one for each
        // chest.
        screen->PopulateMultiple(chests);
        co_await screen->WaitForClose();
    }
    turn.Dismiss();
    EndSequence(true);
}

engine::Routine ChestRewardManager::DailyRewardsOpenRoutine(std::vector<LeaderboardDailyReward> dailyRewards) {
    co_await TakeTurn();
    ScopeExit turn([this] { m_chestOpenSequenceIsInProgress = false; });
    co_await LoadScreen(false);
    if (ChestOpenScreen* screen = CurrentScreen()) {
        screen->PopulateDailyRewards(std::move(dailyRewards));
        co_await screen->WaitForClose();
    }
    turn.Dismiss();
    // Unlike the other sequences, this one ends without the reminder of the monthly card.
    EndSequence(false);
}

engine::Routine ChestRewardManager::InboxOpenRoutine(std::shared_ptr<Chest> chest,
                                                     std::vector<std::shared_ptr<RewardContent>> monthlyRewards,
                                                     std::shared_ptr<Chest> csChest) {
    co_await TakeTurn();
    ScopeExit turn([this] { m_chestOpenSequenceIsInProgress = false; });
    co_await LoadScreen(false);
    if (ChestOpenScreen* screen = CurrentScreen()) {
        // The chest is copied while the other two are moved, as the routine has no further use for
        // them.
        screen->PopulateMultipleInboxRewards(chest, std::move(monthlyRewards), std::move(csChest));
        co_await screen->WaitForClose();
    }
    turn.Dismiss();
    EndSequence(true);
}

void ChestRewardManager::SaveProfile() {
    const auto stored = KeyValueStorage::GrabList(PROFILE_KEY);
    // The list is written anew each time, so a record that was paid or dropped since the last save
    // disappears from it.
    stored->BulkClear();
    for (const auto& [identifier, pending] : m_pendingRewards) {
        JsonObject record;
        // The identifier gets no field of its own; LoadProfile numbers the records by their
        // position instead.
        record.insert_or_assign("Contents", pending.Contents->ToJson());
        record.insert_or_assign("Context", static_cast<int>(pending.Context));
        record.insert_or_assign("Count", pending.Count);
        stored->BulkAdd(JSON::Serialise(record));
    }
    stored->FinishBulk();
}

void ChestRewardManager::LoadProfile() {
    // Loaded records do not return to m_pendingRewards. It stays empty until a chest is prepared,
    // so a save after loading no longer contains the old debts.
    m_pendingRewards.clear();
    m_loadedPendingRewards.clear();
    const auto stored = KeyValueStorage::TryGetKeyValue<ListValue>(PROFILE_KEY);
    if (!stored) {
        return;
    }
    int position = 0;
    for (const Vorlan::Value& text : *stored) {
        const std::string* json = text.GetIf<std::string>();
        // An entry that is not a string becomes an empty record. It is still kept, without
        // contents, so that PostLoadProfile reports it.
        const JsonValue record = json ? JSON::Deserialise(*json) : JsonValue();
        PendingReward pending;
        if (const JsonValue* contents = record.Find("Contents"); contents && contents->AsObject()) {
            pending.Contents = std::make_shared<RewardContent>(RewardContent::FromJson(*contents));
            pending.Contents->SetChestRewardIdentifier(position);
        }
        const int context = record["Context"].AsInt().value_or(0);
        pending.Context = static_cast<EconomyTracking::Context>(context);
        // A stored number that names no known context falls back to Debug, so the payment still
        // goes ahead with a valid one.
        if (!IsDefined(pending.Context)) {
            pending.Context = EconomyTracking::Context::Debug;
        }
        // A record without a count is owed once; a count of 0 or less makes the payment loop skip
        // it.
        pending.Count = record["Count"].AsInt().value_or(1);
        m_loadedPendingRewards.push_back(std::move(pending));
        ++position;
    }
}

void ChestRewardManager::PostLoadProfile() {
    if (m_loadedPendingRewards.empty()) {
        return;
    }
    // What is paid now stops being owed: the stored list must lose it in the same save that stores the payment.
    QueueSave();
    const auto rewards = ManagerCollection::Get<RewardManager>();
    for (const PendingReward& pending : m_loadedPendingRewards) {
        // The same content is granted once for each count, so a record with Count 3 is paid three
        // times.
        for (int paid = 0; paid < pending.Count; ++paid) {
            if (!pending.Contents) {
                CrashlyticsCustomExceptionLogging::Report("MissingRewards",
                                                          "Missing reward contents in pending reward.");
            } else if (rewards) {
                rewards->ApplyRewardContents(*pending.Contents, pending.Context);
            }
        }
    }
    // Emptied so that a second call without a new load has nothing left to pay.
    m_loadedPendingRewards.clear();
}

} // namespace vusk::game
