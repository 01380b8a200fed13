/*
 * Merges the platform's inbox into a locally stored list of messages, and pays out or runs what a
 * message carries when it is claimed. A refresh runs as a routine whose result reaches
 * OnMessagesReceived, which prunes what the platform no longer lists, merges the rest and claims
 * on arrival those that ask for it. ClaimMessage hands gifts and commands to InboxManagerHelpers;
 * a claimed gift or raid then goes to RemoveMessage, which marks it read and writes the profile.
 * These paths share the message list, the globally read GUIDs and the auto-claimed GUIDs, which
 * are stored together. LoadProfile clears all three before it fills them, so a refresh belongs
 * after it.
 */
#include "game/inbox/InboxManager.h"

#include "base/Numbers.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/stars/StarManager.h"
#include "game/economy/stars/StarWallet.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/inbox/InboxManagerHelpers.h"
#include "game/profile/Profile.h"
#include "game/rewards/chests/Chest.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/store/StoreMessaging.h"
#include "game/tutorial/TutorialManager.h"
#include "vorlan/core/Application.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/storage/ListValue.h"
#include "vorlan/tessix/Error.h"
#include "vorlan/tessix/services/MessagingService.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;
using Vorlan::Tessix::Services::MessagingService;
using Ext = IInboxMessageExtentions;

namespace {

/// How many times a refresh asks again after the platform said the session is gone.
constexpr int MOST_SESSION_RETRIES = 2;

bool Contains(const std::vector<std::string>& list, const std::string& text) {
    return std::ranges::find(list, text) != list.end();
}

// The one place that decides which types the inbox tab shows. GetInboxMessages and
// UnseenMessageCount both ask it, so the badge number and the rows stay in step when a type is
// added here.
bool IsListedInInboxTab(InboxMessageType type) {
    return type == InboxMessageType::CommandMessage || type == InboxMessageType::CustomerSupport ||
           type == InboxMessageType::ExternalDeeplink || type == InboxMessageType::GlobalGift;
}

// A type from the server may have no name in the enum; its number is logged instead, so a type of
// 42 that is not defined reads "42".
std::string NameOf(InboxMessageType type) {
    return IsDefined(type) ? ToString(type) : std::to_string(static_cast<int>(type));
}

} // namespace

void InboxManager::Initialise() {
    m_onlineServiceManager = ManagerCollection::Get<OnlineServiceManager>();
}

// --- Refreshing

engine::Routine InboxManager::RefreshMessages() {
    // The routine may run on another component, such as the online refresher, so it holds the manager weakly and
    // ends should the manager go first.
    const engine::Ref<InboxManager> self(this);
    // The flag is set in RefreshRoutine and stays up through its retries and waits, so a second
    // caller returns only when the whole series has ended, whether or not it brought messages.
    if (m_isRefreshing) {
        ZVKLog::Info("InboxManager::RefreshMessages | Retrieving Messages (wait for pending request)");
        co_await engine::Until([self] { return !self || !self->m_isRefreshing; });
        co_return;
    }
    co_await RefreshRoutine(self);
}

// Static, with the weak reference as its parameter, so the routine's frame holds no bare `this`
// that could dangle across a wait. After each wait `self` has to be tested again before it is
// used.
engine::Routine InboxManager::RefreshRoutine(engine::Ref<InboxManager> self) {
    self->m_isRefreshing = true;
    // However the routine ends, even stopped at a wait, the next refresh may start.
    struct Clear {
        engine::Ref<InboxManager> manager;
        ~Clear() {
            if (manager) {
                manager->m_isRefreshing = false;
            }
        }
    } clear{self};
    // Requests go out for attempts 0, 1 and 2. A lost session is followed by a wait of 0, 5 or 10
    // seconds, a new login and 5 seconds more. After attempt 2 the test 2 + 1 > 2 ends the
    // routine, with the login renewed but no fourth request.
    for (int attempt = 0;; ++attempt) {
        ZVKLog::Info("InboxManager::RefreshMessages | Retrieving Messages (start new request). Attempt: {0}", attempt);
        // Both raw pointers are fetched anew in each round and are not used after a wait, because
        // the service manager may have gone in the meantime.
        OnlineServiceManager* online = self->m_onlineServiceManager.Get();
        auto* service = online ? online->GetTessixService<MessagingService>() : nullptr;
        if (!service) {
            // Counts as a failed refresh, so the list is kept as it is and listeners still hear
            // that the attempt has ended.
            self->OnMessagesReceived(false);
            co_return;
        }
        const auto operation = service->RefreshMessages([self](bool success) {
            if (self) {
                self->OnMessagesReceived(success);
            }
        });
        co_await engine::Until([operation] { return operation->IsComplete(); });
        const Vorlan::Tessix::Request* request = operation->GetRequest();
        // Only a lost session is worth another try, since a new login can cure it. Any other
        // failure, or a request without a status, ends the routine and leaves it to a later
        // refresh.
        const bool sessionGone = !operation->IsSuccessful() && request && request->Status() &&
                                 (request->Status()->TessixError == Vorlan::Tessix::Error::InvalidSession ||
                                  request->Status()->TessixError == Vorlan::Tessix::Error::ExpiredSession);
        if (!sessionGone || !self) {
            co_return;
        }
        co_await engine::Seconds(attempt * 5.0);
        if (!self) {
            co_return;
        }
        if (OnlineServiceManager* again = self->m_onlineServiceManager.Get()) {
            again->ForceNewLogin();
        }
        co_await engine::Seconds(5);
        if (!self || attempt + 1 > MOST_SESSION_RETRIES) {
            co_return;
        }
    }
}

// Runs for failures too: the list is then left alone, but MessagesChanged is still raised, so
// whoever waits on the event can redraw.
void InboxManager::OnMessagesReceived(bool success) {
    auto* service = m_onlineServiceManager ? m_onlineServiceManager->GetTessixService<MessagingService>() : nullptr;
    if (!success) {
        ZVKLog::Info("InboxManager: Failed to get messages from server.");
    }
    if (success && service) {
        // Held as a copy of the list for the whole merge, because the claims made further down may
        // run code that changes what the service returns.
        const std::vector<Vorlan::Tessix::MessageRef> platform = service->AllMessages();
        ZVKLog::Info("InboxManager: Received {0} messages from Tessix", platform.size());
        const auto listed = [&platform](const std::string& guid) {
            return std::ranges::any_of(platform, [&guid](const auto& message) { return message->GUID == guid; });
        };

        // Walks from the back so that erasing an entry does not shift those still to be visited.
        // Messages made on the device are spared, since the platform cannot list them; everything
        // else that it no longer lists goes.
        for (auto index = static_cast<std::ptrdiff_t>(m_messages.size()) - 1; index >= 0; --index) {
            const InboxMessageRef message = m_messages[index];
            if (message->RecipientType() == MessageRecipientType::ClientOnly || listed(message->GUID())) {
                continue;
            }
            ZVKLog::Info("InboxManager: Deleting Local Message {0}", message->GUID());
            m_messages.erase(m_messages.begin() + index);
            if (message->RecipientType() == MessageRecipientType::App) {
                std::erase(m_globallyReadMessages, message->GUID());
            }
        }
        // GUIDs the platform has dropped cannot come back through a refresh, so they need no
        // memory. Without this step the stored list would grow with each message to every player.
        for (auto index = static_cast<std::ptrdiff_t>(m_globallyReadMessages.size()) - 1; index >= 0; --index) {
            if (!listed(m_globallyReadMessages[index])) {
                ZVKLog::Info("InboxManager: Deleting GlobalGUID {0}", m_globallyReadMessages[index]);
                m_globallyReadMessages.erase(m_globallyReadMessages.begin() + index);
            }
        }
        // A message claimed on arrival is remembered for as long as something still holds it.
        std::erase_if(m_autoClaimedMessages, [&](const std::string& guid) {
            return !listed(guid) && std::ranges::none_of(m_messages, [&](const auto& m) { return m->GUID() == guid; });
        });

        // Comes after the pruning, so a message is compared only with entries that are still
        // valid. AutoClaim is asked also when a stored copy was merely replaced; its own list of
        // GUIDs keeps that from claiming twice.
        for (const Vorlan::Tessix::MessageRef& received : platform) {
            const auto message = std::make_shared<OnlineInboxMessage>(received);
            if (InboxManagerHelpers::MeetsRequirements(*message) && AddServerMessage(message)) {
                AutoClaim(message);
            }
        }
        // A claim made in the loop may have stored the profile midway, before the later messages
        // were merged. This save covers the finished list.
        QueueSave();
        StoreMessaging::ProcessStoreMessages();
    }
    MessagesChanged();
}

bool InboxManager::AddServerMessage(const InboxMessageRef& message) {
    // The GUID is the identity of a message: at most one server copy of it is held, and a newer
    // copy takes the place of the old one, so its position in the list is kept.
    const auto stored = std::ranges::find(m_messages, message->GUID(), &IInboxMessage::GUID);
    if (stored != m_messages.end()) {
        const InboxMessageRef old = *stored;
        // The platform's copy wins unless the device knows more, that is, when the stored copy is
        // read and the new one is not. That happens when a claim was made but the platform has not
        // registered the read.
        if (!old->IsRead() || message->IsRead()) {
            // Carried over from the stored copy, since UnseenMessageCount would otherwise count a
            // message again that the player has already looked at.
            message->SetIsSeen(old->IsSeen());
            *stored = message;
            return true;
        }
        ZVKLog::Info("InboxManager: Already read message offline! Marking as read");
        // Tells the platform again about the read, and makes this copy read, so that ClaimMessage
        // refuses it.
        message->MarkMessageRead();
        if (message->RecipientType() == MessageRecipientType::App) {
            ZVKLog::Info("Adding GUID " + message->GUID() + " " + Ext::GetOrNull(*message, InboxFields::Title));
            AddGloballyRead(message->GUID());
            m_messages.erase(stored);
        } else {
            // The read copy stays until the platform lists the message no more: should the platform not hear of
            // the read this time, a later refresh tells it again, rather than bringing the message back unread to
            // be claimed a second time.
            message->SetIsSeen(old->IsSeen());
            *stored = message;
        }
        QueueSave();
        return false;
    }
    // Covers the message to every player that was read earlier and has since left the list. The
    // platform goes on listing it as unread, so the remembered GUID is what keeps it out.
    if (message->RecipientType() == MessageRecipientType::App && Contains(m_globallyReadMessages, message->GUID())) {
        return false;
    }
    m_messages.push_back(message);
    return true;
}

// Keeps the list free of duplicates, so that erasing one entry forgets the GUID for good. A GUID
// met twice is only logged.
void InboxManager::AddGloballyRead(const std::string& guid) {
    if (Contains(m_globallyReadMessages, guid)) {
        ZVKLog::Warning("guid '{0}' has already been loaded!", guid);
        return;
    }
    m_globallyReadMessages.push_back(guid);
}

void InboxManager::AutoClaim(const InboxMessageRef& message) {
    // Once for each GUID: a message that stays after its claim (a link, a command that is kept) would otherwise run
    // again at every refresh.
    if (!Ext::IsBoolToggled(*message, InboxFields::AutoClaim, false) ||
        Contains(m_autoClaimedMessages, message->GUID())) {
        return;
    }
    // Remembered before the claim runs, not after it. If the claim fails or the game stops
    // halfway, the message is not claimed on arrival again, but the player can still claim it by
    // hand while it is unread.
    m_autoClaimedMessages.push_back(message->GUID());
    QueueSave();
    ClaimMessage(message);
}

void InboxManager::AddClientOnlyMessage(std::shared_ptr<ClientOnlyInboxMessage> message) {
    if (!message || !InboxManagerHelpers::MeetsRequirements(*message)) {
        return;
    }
    // Goes into the list before AutoClaim, because a successful claim removes a device-made
    // message from the list again; added afterwards, it would stay there as a read entry.
    m_messages.push_back(message);
    AutoClaim(message);
    UpdateBadge();
    QueueSave();
    MessagesChanged();
}

// --- Claiming

bool InboxManager::ClaimMessage(const InboxMessageRef& message) {
    // The guard against paying twice: RemoveMessage marks a message read, so a second tap on the
    // same message ends here with nothing granted.
    if (!message || message->IsRead() || Ext::HasExpired(*message)) {
        return false;
    }
    // The message stays alive to the end of the claim, whatever the claim does to the list.
    const InboxMessageRef held = message;
    switch (held->MessageType()) {
    case InboxMessageType::CustomerSupport:
    case InboxMessageType::GlobalGift: {
        std::shared_ptr<Chest> chest;
        // ClaimReward checks the whole gift before it grants anything. On false the message stays
        // unread and can be claimed again later.
        if (!InboxManagerHelpers::ClaimReward(*held, &chest)) {
            return false;
        }
        // Left for ClaimAllRoutine, which reads it right after this call to know which chest to
        // wait for.
        m_lastGiftChest = std::move(chest);
        RemoveMessage(held);
        return true;
    }
    case InboxMessageType::Raided: {
        // The message is removed either way; stars are added only when a score is present. A score
        // of 0 or a missing star manager therefore still uses the message up.
        if (Ext::TextOf(*held, InboxFields::RaidedScore)) {
            const int score = Ext::GetInt(*held, InboxFields::RaidedScore, 0);
            // A score below zero would take stars away.
            if (const auto stars = ManagerCollection::Get<StarManager>(); stars && score > 0) {
                stars->AttackStarWallet().Add(score, EconomyTracking::Context::PvP_Defence,
                                              std::to_string(LeaderboardEventManager::CurrentTournamentID()));
            }
        }
        RemoveMessage(held);
        return true;
    }
    case InboxMessageType::CommandMessage:
        // False here does not have to mean failure. A command whose RemoveOnCollect is off has
        // run, yet its message stays unread and can be run again; an absent field counts as on.
        if (ProcessCommandMessage(*held) && Ext::IsBoolToggled(*held, InboxFields::RemoveOnCollect, true)) {
            RemoveMessage(held);
            return true;
        }
        return false;
    case InboxMessageType::ExternalDeeplink: {
        const auto restrictions = ManagerCollection::Get<RestrictionsManager>();
        const std::optional<std::string> link = Ext::TextOf(*held, InboxFields::DeepLink);
        if (link && restrictions && restrictions->Restrictions().enableExternalLinks) {
            // Only a web address opens, and as one argument: never a file or a script.
            Vorlan::Application::OpenURL(*link);
        }
        return true;
    }
    default:
        // An unknown type is retired rather than refused, so it cannot sit in the list where no
        // claim would ever clear it.
        ZVKLog::Warning("Inbox message type {0} is not handled.", NameOf(held->MessageType()));
        RemoveMessage(held);
        return true;
    }
}

void InboxManager::RemoveMessage(const InboxMessageRef& message) {
    if (!message) {
        return;
    }
    const InboxMessageRef held = message;
    // Comes before the save below, so that the stored copy already carries the read state.
    held->MarkMessageRead();
    if (held->RecipientType() == MessageRecipientType::App) {
        // The read message itself stays in the list for now. The next successful refresh drops it,
        // or finds it unread on the platform and erases the stored copy, after which this GUID
        // alone blocks it.
        AddGloballyRead(held->GUID());
    } else if (held->RecipientType() == MessageRecipientType::ClientOnly) {
        RemoveAt(held);
    }
    // Writes at once instead of queueing, since a reward may just have been paid: if the game
    // closed before a queued save, the message would be unread again at the next start.
    SaveProfile();
    MessagesChanged();
    if (const auto profile = Profile::Instance()) {
        profile->ProcessSaveQueueNow(true, false);
    }
}

void InboxManager::RemoveAt(const InboxMessageRef& message) {
    std::erase(m_messages, message);
}

// A second call while the first still runs is ignored; two runs side by side would overwrite each
// other's m_lastGiftChest.
void InboxManager::ClaimAllRewardMessages() {
    if (m_claimAll.IsRunning()) {
        return;
    }
    m_claimAll = StartRoutine(ClaimAllRoutine());
}

engine::Routine InboxManager::ClaimAllRoutine() {
    // A snapshot: claims change m_messages, and the waits below let other code change it too. A
    // message that was claimed meanwhile is refused by ClaimMessage.
    const std::vector<InboxMessageRef> messages = GetInboxMessages();
    for (const InboxMessageRef& message : messages) {
        // Links are passed over, so that claiming everything does not send the player out of the
        // game.
        if (message->MessageType() == InboxMessageType::ExternalDeeplink) {
            continue;
        }
        // Cleared for each message so that a claim that yields no chest does not make the loop
        // wait on the chest of an earlier one.
        m_lastGiftChest.reset();
        const bool gift = message->MessageType() == InboxMessageType::CustomerSupport ||
                          message->MessageType() == InboxMessageType::GlobalGift;
        if (ClaimMessage(message) && gift && m_lastGiftChest) {
            // One chest after another: the next gift waits until this one's chest has been shown and paid.
            const std::shared_ptr<Chest> chest = m_lastGiftChest;
            co_await engine::Until([chest] {
                const auto chests = ManagerCollection::Get<ChestRewardManager>();
                return !chests || (!chest->IsAwaitingCollection() && !chests->IsChestOpenSequenceInProgress());
            });
        }
    }
}

// --- Queries

std::vector<InboxMessageRef> InboxManager::GetInboxMessages() const {
    std::vector<InboxMessageRef> listed;
    for (const InboxMessageRef& message : m_messages) {
        if (!message->IsRead() && !message->LinkedToEvent() && IsListedInInboxTab(message->MessageType())) {
            listed.push_back(message);
        }
    }
    return listed;
}

// Uses the same conditions as GetInboxMessages plus "not seen", but counts in place because the
// badge needs no list.
int InboxManager::UnseenMessageCount() const {
    int unseen = 0;
    for (const InboxMessageRef& message : m_messages) {
        if (!message->IsRead() && !message->LinkedToEvent() && IsListedInInboxTab(message->MessageType()) &&
            !message->IsSeen()) {
            ++unseen;
        }
    }
    return unseen;
}

bool InboxManager::IsLeaderboardEventRewardMessage(const IInboxMessage& message) {
    return message.LinkedToEvent() && message.RecipientType() == MessageRecipientType::User &&
           message.MessageType() == InboxMessageType::LeaderboardEvent;
}

std::vector<InboxMessageRef> InboxManager::GetMessages(InboxMessageType type) const {
    std::vector<InboxMessageRef> found;
    for (const InboxMessageRef& message : m_messages) {
        if (message->IsRead() || message->MessageType() != type) {
            continue;
        }
        if (type == InboxMessageType::LeaderboardEvent && !IsLeaderboardEventRewardMessage(*message)) {
            continue;
        }
        if (type == InboxMessageType::Raided && message->LinkedToEvent()) {
            continue;
        }
        found.push_back(message);
    }
    return found;
}

// Unlike GetMessages, this also finds a reward message that has been read, so a caller has to ask
// IsRead to tell whether it was claimed. Null when no message matches both numbers.
InboxMessageRef InboxManager::GetLeaderboardRewardMessage(int eventId, int messageId) const {
    for (const InboxMessageRef& message : m_messages) {
        if (IsLeaderboardEventRewardMessage(*message) && message->EventID() == eventId &&
            message->TypedMessageID() == messageId) {
            return message;
        }
    }
    return nullptr;
}

// Clears only the messages. The two GUID lists stay, so a later refresh may bring back what the
// platform still lists, but not the globally read ones, and none is claimed on arrival a second
// time.
void InboxManager::DeleteAllMessages() {
    m_messages.clear();
    QueueSave();
    MessagesChanged();
}

void InboxManager::UpdateBadge() const {
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        const int unseen = UnseenMessageCount();
        // The count goes along only when there is something to show: 3 unseen give Count with 3,
        // none gives None with -1.
        areas->BadgeArea(GameAreas::Inbox, unseen > 0 ? BadgeTypes::Count : BadgeTypes::None, unseen > 0 ? unseen : -1);
    }
}

// Handlers run before the badge is counted, so whatever they change in the list or mark as seen is
// already in the number.
void InboxManager::MessagesChanged() {
    OnMessagesChanged.Raise();
    UpdateBadge();
}

void InboxManager::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

// --- Commands

bool InboxManager::ProcessCommandMessage(const IInboxMessage& message) {
    const std::string text = Ext::Get(message, InboxFields::Command, "");
    // True although nothing ran: sending the message again to this device could not help, so the
    // claim may retire it.
    if (text.empty()) {
        ZVKLog::Warning("Command not supplied from message with GUID {0}", message.GUID());
        return true;
    }
    const std::optional<int> number = ParseInt(text);
    if (!number) {
        // A command that is not a whole number cannot be told apart from a typing slip: it runs nothing, and the
        // message stays for the operator to send again.
        ZVKLog::Warning("Command {0} from message with GUID {1} is not a whole number", text, message.GUID());
        return false;
    }
    const auto command = static_cast<InboxMessageCommand>(*number);
    // The cast above accepts any whole number, so this test has to come before the switch. A 99
    // ends here with a warning and counts as dealt with, unlike text that is no number.
    if (!IsDefined(command)) {
        ZVKLog::Warning("Unknown Command {0} from message with GUID {1}", text, message.GUID());
        return true;
    }
    switch (command) {
    case InboxMessageCommand::DoNothing: return true;
    case InboxMessageCommand::SkipNUF:
        if (const auto tutorial = ManagerCollection::Get<TutorialManager>()) {
            tutorial->Skip(true);
        }
        return true;
    case InboxMessageCommand::ExportKVS: InboxManagerHelpers::ExportKVS(); return true;
    case InboxMessageCommand::ExportGeneratorInfo: InboxManagerHelpers::ExportGeneratorInfo(); return true;
    // The three commands with a parameter pass on their own result. False, for a bad value or a
    // missing manager, keeps the message for another try.
    case InboxMessageCommand::SetSoftCurrency: return InboxManagerHelpers::SetSoftCurrency(message);
    case InboxMessageCommand::SetPlayerLevel: return InboxManagerHelpers::SetPlayerLevel(message);
    case InboxMessageCommand::AddPlayerXP: return InboxManagerHelpers::AddPlayerXP(message);
    }
    return true;
}

// --- The profile

void InboxManager::SaveProfile() {
    // Each of the three stores is cleared and refilled whole between BulkClear and FinishBulk, so
    // entries that have left the lists leave the storage too.
    const auto messages = KeyValueStorage::GrabDictionary(MESSAGES_KEY);
    messages->BulkClear();
    const DateTime now = Ext::CurrentServerTime();
    for (const InboxMessageRef& message : m_messages) {
        // One time is used for the whole walk. Expired messages stay in memory but are not
        // written, so they are gone after a restart.
        if (!Ext::HasExpired(*message, now)) {
            messages->BulkSet(message->GUID(), SavedInboxMessage::From(*message).ToJson());
        }
    }
    messages->FinishBulk();

    const auto read = KeyValueStorage::GrabList(GLOBALLY_READ_KEY);
    read->BulkClear();
    for (const std::string& guid : m_globallyReadMessages) {
        read->BulkAdd(guid);
    }
    read->FinishBulk();

    const auto autoClaimed = KeyValueStorage::GrabList(AUTO_CLAIMED_KEY);
    autoClaimed->BulkClear();
    for (const std::string& guid : m_autoClaimedMessages) {
        autoClaimed->BulkAdd(guid);
    }
    autoClaimed->FinishBulk();

    UpdateBadge();
    ZVKLog::Info("InboxManager: Messages Saved");
}

// Replaces all three lists with what is stored. No event is raised here; PostLoadProfile brings
// the badge up to date afterwards.
void InboxManager::LoadProfile() {
    ZVKLog::Info("InboxManager: Loading Profile...");
    m_messages.clear();
    m_globallyReadMessages.clear();
    m_autoClaimedMessages.clear();
    if (const auto read = KeyValueStorage::TryGetKeyValue<Vorlan::ListValue>(GLOBALLY_READ_KEY)) {
        for (const Vorlan::Value& guid : *read) {
            AddGloballyRead(guid.ToType<std::string>());
        }
    }
    if (const auto claimed = KeyValueStorage::TryGetKeyValue<Vorlan::ListValue>(AUTO_CLAIMED_KEY)) {
        for (const Vorlan::Value& guid : *claimed) {
            m_autoClaimedMessages.push_back(guid.ToType<std::string>());
        }
    }
    int loaded = 0;
    if (const auto stored = KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(MESSAGES_KEY)) {
        const DateTime now = Ext::CurrentServerTime();
        for (const auto& [guid, json] : *stored) {
            const std::optional<SavedInboxMessage> saved = SavedInboxMessage::FromJson(json.ToType<std::string>());
            // An entry that cannot be read is passed over, so one damaged message does not cost
            // the player the others.
            if (!saved) {
                continue;
            }
            const std::shared_ptr<LocalInboxMessage> message = saved->Restore();
            if (Ext::HasExpired(*message, now)) {
                continue;
            }
            // A failed version test drops a stored message only when the message asks for that.
            // Otherwise it is kept, even though a new arrival with the same fields would be
            // refused.
            const bool dropOnNewVersion =
                Ext::GetOrNull(*message, InboxFields::RequiredVersionDeleteOnNew) == InboxFields::ToggleOn;
            if (dropOnNewVersion && !InboxManagerHelpers::MeetsRequiredVersion(*message)) {
                continue;
            }
            // Asked again at each load, because the restriction that it depends on may differ from
            // when the message was stored.
            if (InboxManagerHelpers::MeetsRequiredCountry(*message)) {
                m_messages.push_back(message);
                ++loaded;
            }
        }
    }
    ZVKLog::Info("InboxManager: {0} Local Messages Loaded", loaded);
}

} // namespace vusk::game
