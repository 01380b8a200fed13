/*
 * Keeps the player's place in a list of chests, the tournament it belongs to and the server time
 * at which the next chest unlocks. PurchaseChestRoutine asks the server, _PurchaseChest then hands
 * over the chest, takes the price and moves the index on, and the reply's unlock time feeds
 * TimeRemaining. CheckForEventChange, called through the tournament manager's event, puts index
 * and time back to 0 when the tournament id differs. Index, event id and time are saved together,
 * so a restored index can be matched with its tournament.
 */
#include "game/rewards/chests/RaidChestManager.h"

#include "engine/Engine.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/gameserver/EventService.h"
#include "game/profile/Profile.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/tessix/services/TimeService.h"

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

void RaidChestManager::Initialise() {
    if (const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>()) {
        tournaments->CurrentEventChanged.Add(this, &RaidChestManager::CheckForEventChange);
    }
}

// Removes the same object and method pair that Initialise added, so that the event no longer calls
// into this manager after shutdown.
void RaidChestManager::Shutdown() {
    if (const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>()) {
        tournaments->CurrentEventChanged.Remove(this, &RaidChestManager::CheckForEventChange);
    }
}

void RaidChestManager::LoadData(IDataLoader& loader) {
    std::shared_ptr<PVPKeyChestDatabase> table;
    loader.Load("Data/PVPKeyChestDatabase", table);
    UseTable(table ? *table : PVPKeyChestDatabase());
}

void RaidChestManager::UseTable(const PVPKeyChestDatabase& table) {
    // Copies the shared pointers, so the rows stay alive after the table itself is gone.
    m_chests.assign(table.begin(), table.end());
}

std::shared_ptr<const PVPKeyChestDefinition> RaidChestManager::GetCurrentChestDefinition() const {
    if (m_chests.empty()) {
        return nullptr;
    }
    // With three chests the indices 0 to 2 give their own rows; 3 and above, or a negative index,
    // give the last row.
    return m_chestIndex >= 0 && m_chestIndex < static_cast<int>(m_chests.size()) ? m_chests[m_chestIndex]
                                                                                 : m_chests.back();
}

std::shared_ptr<const PVPKeyChestDefinition> RaidChestManager::GetNextChestDefinition() const {
    if (m_chests.empty()) {
        return nullptr;
    }
    // At the end of the ladder the last row follows itself: with three chests, index 1 gives row
    // 2, and index 2 looks for row 3 and gets row 2 again.
    const int next = m_chestIndex + 1;
    return next >= 0 && next < static_cast<int>(m_chests.size()) ? m_chests[next] : m_chests.back();
}

std::shared_ptr<Chest> RaidChestManager::CurrentChest() const {
    const auto row = GetCurrentChestDefinition();
    const auto chests = ManagerCollection::Get<ChestManager>();
    return row && chests ? chests->MakeChest(row->KeyChestId()) : nullptr;
}

std::shared_ptr<const ChestDefinition> RaidChestManager::CurrentChestRow() const {
    const auto row = GetCurrentChestDefinition();
    const auto chests = ManagerCollection::Get<ChestManager>();
    return row && chests ? chests->GetChestDefinition(row->KeyChestId()) : nullptr;
}

double RaidChestManager::TimeRemaining() const {
    const auto now =
        static_cast<double>(Vorlan::Tessix::Services::TimeService::Current().ComputedCurrentServerTimeRaw());
    // Only the lower bound matters here: an unlock time in the past gives 0 instead of a negative
    // wait.
    return std::clamp(m_resetTimestamp - now, 0.0, std::numeric_limits<double>::max());
}

bool RaidChestManager::CanAffordPurchase() const {
    const auto row = CurrentChestRow();
    const auto profile = Profile::Instance();
    // NumCurrencies marks a row without a purchase currency. It is tested before GetWallet so that
    // it is never used to look up a wallet.
    return row && profile && row->PurchaseCurrency() != Currency::NumCurrencies &&
           profile->GetWallet(row->PurchaseCurrency()).CanAfford(row->PurchaseCost());
}

// The chest is taken by value, so the coroutine keeps it alive while it waits for the server.
engine::Routine RaidChestManager::PurchaseChestRoutine(std::shared_ptr<Chest> chest) {
    // Read before the purchase moves the index. The server is sent the cool-down of the chest
    // after this one: buying row 0 sends the seconds of row 1, and an empty ladder sends 0.
    const auto next = GetNextChestDefinition();
    auto reply = std::make_shared<std::optional<EventService::OpenChestResult>>();
    co_await EventService::OpenChest(m_eventId, next ? next->KeyChestCooldownSeconds() : 0, reply);
    // An empty optional after the wait means that no answer came.
    if (!*reply) {
        co_return;
    }
    if ((*reply)->AllowedToOpen) {
        _PurchaseChest(std::move(chest));
        // _PurchaseChest has already processed the save queue by now, so the new unlock time needs
        // a save queued after it.
        m_resetTimestamp = static_cast<double>((*reply)->UnlockTimestamp);
        QueueSave();
        co_return;
    }
    // A refusal also carries the unlock time, so TimeRemaining counts down to the server's value
    // afterwards. Wallet and index stay as they were.
    m_resetTimestamp = static_cast<double>((*reply)->UnlockTimestamp);
    Vorlan::ZVKLog::Error(
        "RaidChestManager::PurchaseChestRoutine | Tried to open chest but server said it was still on cooldown");
    CrashlyticsCustomExceptionLogging::Report("ChestOnCooldownException",
                                              "Tried to open chest but server said it was still on cooldown");
}

void RaidChestManager::_PurchaseChest(std::shared_ptr<Chest> chest) {
    const auto profile = Profile::Instance();
    if (!chest || !profile || chest->Definition()->PurchaseCurrency() == Currency::NumCurrencies) {
        return;
    }
    Wallet& wallet = profile->GetWallet(chest->Definition()->PurchaseCurrency());
    const double price = chest->Definition()->PurchaseCost();
    // The wallet is checked again here, because the balance may have changed while the routine
    // waited for the server.
    if (!wallet.CanAfford(price)) {
        return;
    }
    if (const auto flow = ManagerCollection::Get<ChestRewardManager>()) {
        flow->ObtainChest(chest, EconomyTracking::Context::PvP_Key_Chest, nullptr, false);
    }
    wallet.Spend(price, EconomyTracking::Context::PvP_Key_Chest, std::to_string(m_eventId));
    IncrementChest();
    // The chest's owed contents are stored at once; the keys and the step must go with them.
    profile->ProcessSaveQueueNow(false, false);
}

void RaidChestManager::IncrementChest() {
    // Not bounded: buying the last of three chests makes the index 3, which is what
    // HasPurchasedAllChests tests for, and the getters then stay on the last row.
    ++m_chestIndex;
    QueueSave();
}

void RaidChestManager::CheckForEventChange() {
    const int current = LeaderboardEventManager::CurrentTournamentID();
    // A repeated notice for the same tournament must not wipe the progress.
    if (m_eventId == current) {
        return;
    }
    m_resetTimestamp = 0;
    m_chestIndex = 0;
    m_eventId = current;
    QueueSave();
}

// Unlike CheckForEventChange this keeps the event id and queues no save.
void RaidChestManager::ResetAll() {
    m_resetTimestamp = 0;
    m_chestIndex = 0;
}

void RaidChestManager::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void RaidChestManager::SaveProfile() {
    const auto stored = KeyValueStorage::GrabDictionary(PROFILE_KEY);
    stored->BulkClear();
    stored->BulkSet("ChestIndex", m_chestIndex);
    stored->BulkSet("EventId", m_eventId);
    stored->BulkSet("Timestamp", m_resetTimestamp);
    stored->FinishBulk();
}

void RaidChestManager::LoadProfile() {
    const auto stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>(PROFILE_KEY);
    if (!stored) {
        return;
    }
    // A missing key keeps the member's present value. The index is not compared with the ladder
    // here, since the getters handle one that is out of range.
    m_chestIndex = stored->Get<int>("ChestIndex", m_chestIndex);
    m_eventId = stored->Get<int>("EventId", m_eventId);
    m_resetTimestamp = stored->Get<double>("Timestamp", m_resetTimestamp);
}

} // namespace vusk::game
