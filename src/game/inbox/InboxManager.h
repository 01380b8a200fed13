#pragma once

#include "base/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/inbox/InboxMessage.h"
#include "game/profile/IProfileDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::game {

class Chest;
class OnlineServiceManager;

/// Keeps the messages that the server and the game send the player, and what they have claimed.
///
/// The list holds the platform's messages and those made on the device, in the order they came. Read state lives on
/// the platform for a message to this player, and on the device for a message to every player (whose GUID then joins
/// the list of globally read messages, so that no refresh brings it back) and for one made on the device (which then
/// leaves the list). Both lists are stored, so a claim never pays twice, across restarts too.
///
/// Messages are shared: a claim may retire the message whose row is still handling the tap, and a handler of
/// OnMessagesChanged may add messages while the list is being walked, which is why every walk goes over a copy.
class InboxManager final : public engine::Component, public IInitialised, public IProfileDelegate {
public:
    static constexpr std::string_view MESSAGES_KEY = "msg:m";
    static constexpr std::string_view GLOBALLY_READ_KEY = "msg:gm";
    /// The messages that were claimed on arrival, so that none is claimed that way twice.
    static constexpr std::string_view AUTO_CLAIMED_KEY = "msg:ac";

    /// What a command message asks the device to do.
    VUSK_NESTED_ENUM(InboxMessageCommand, DoNothing = 0, SkipNUF = 1, ExportKVS = 2, ExportGeneratorInfo = 3,
                     SetSoftCurrency = 4, SetPlayerLevel = 5, AddPlayerXP = 6);

    /// Raised after every change of the list.
    Event<> OnMessagesChanged;

    bool IsRefreshing() const { return m_isRefreshing; }
    bool GetIsRefreshing() const { return m_isRefreshing; }
    const std::vector<InboxMessageRef>& AllMessages() const { return m_messages; }
    const std::vector<std::string>& GloballyReadMessages() const { return m_globallyReadMessages; }

    /// Brings the list up to date with the platform's inbox. A second refresh while one runs waits for it and asks
    /// nothing itself.
    engine::Routine RefreshMessages();

    /// Adds a message made on the device, unless it is not meant for this version or edition.
    void AddClientOnlyMessage(std::shared_ptr<ClientOnlyInboxMessage> message);
    /// Does what the message carries; false when it could not, and for a message that is read or has expired.
    bool ClaimMessage(const InboxMessageRef& message);
    /// Claims every gift, command and link of the inbox, one gift's chest after another. One at a time.
    void ClaimAllRewardMessages();
    bool IsClaimingAll() const { return m_claimAll.IsRunning(); }
    /// Marks the message read and stores that at once.
    void RemoveMessage(const InboxMessageRef& message);

    /// What the inbox tab lists: unread gifts, commands and links that belong to no event, in the order they came.
    std::vector<InboxMessageRef> GetInboxMessages() const;
    int UnseenMessageCount() const;
    /// The unread messages of one kind, in the order they came: for tournaments only their reward messages, and for
    /// raids only those of no event.
    std::vector<InboxMessageRef> GetMessages(InboxMessageType type) const;
    static bool IsLeaderboardEventRewardMessage(const IInboxMessage& message);
    InboxMessageRef GetLeaderboardRewardMessage(int eventId, int messageId) const;
    void DeleteAllMessages();
    void UpdateBadge() const;

    /// Runs the command that the message names; true when it ran or there was nothing to run.
    bool ProcessCommandMessage(const IInboxMessage& message);

    void Initialise() override;
    void Shutdown() override {}

    std::string Id() const override { return "InboxManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override { UpdateBadge(); }

private:
    static engine::Routine RefreshRoutine(engine::Ref<InboxManager> self);
    void OnMessagesReceived(bool success);
    /// Whether the message is now in the list.
    bool AddServerMessage(const InboxMessageRef& message);
    void AddGloballyRead(const std::string& guid);
    void RemoveAt(const InboxMessageRef& message);
    /// Claims a message that asks to be claimed on arrival, once for each GUID.
    void AutoClaim(const InboxMessageRef& message);
    engine::Routine ClaimAllRoutine();
    void QueueSave();
    void MessagesChanged();

    engine::Ref<OnlineServiceManager> m_onlineServiceManager;
    std::vector<InboxMessageRef> m_messages;
    std::vector<std::string> m_globallyReadMessages;
    std::vector<std::string> m_autoClaimedMessages;
    bool m_isRefreshing = false;
    engine::RoutineHandle m_claimAll;
    /// The chest of the gift claimed last, which the claim-all waits on.
    std::shared_ptr<Chest> m_lastGiftChest;

    friend class InboxManagerHelpers;
};

} // namespace vusk::game
