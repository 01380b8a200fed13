/*
 * Shows the inbox as a scrolling list of rows with one pinned message apart from it. While the tab
 * is enabled, each change reported by InboxManager runs Populate, which sorts the messages into
 * the pinned row and m_listed, marks them seen and has the container refilled. PopulateChild then
 * hands a row its message by index, and the row sets its own texts, buttons and icons. A button
 * press goes back to InboxManager as a claim.
 */
#include "game/inbox/views/InboxTab.h"

#include "engine/content/Type.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/inbox/InboxManager.h"
#include "game/profile/Profile.h"
#include "game/ui/scroll/ScrollRectContentLayout.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using Ext = IInboxMessageExtentions;

// --- InboxItem

void InboxItem::Describe(engine::Type<InboxItem>& type) {
    // These names are separate from the C++ members, so renaming a member does not change the name
    // the engine knows it by.
    type.Field("collectButton", &InboxItem::m_collectButton)
        .Field("checkOutButton", &InboxItem::m_checkOutButton)
        .Field("timeContainer", &InboxItem::m_timeContainer)
        .Field("nameText", &InboxItem::m_nameText)
        .Field("descriptionText", &InboxItem::m_descriptionText)
        .Field("timeText", &InboxItem::m_timeText)
        .Field("giftIcon", &InboxItem::m_giftIcon)
        .Field("commandIcon", &InboxItem::m_commandIcon)
        .Field("linkIcon", &InboxItem::m_linkIcon)
        .Action("OnCollectButtonPressed", &InboxItem::OnCollectButtonPressed)
        .Action("OnCheckButtonPressed", &InboxItem::OnCheckButtonPressed);
}

// A row can be given another message later, so everything kept from the last one is replaced
// before Populate draws it.
void InboxItem::Initialize(InboxMessageRef message, DateTime now, bool pinned) {
    m_inboxManager = ManagerCollection::Get<InboxManager>();
    m_message = std::move(message);
    m_isPinned = pinned;
    Populate(now);
}

void InboxItem::Populate(DateTime now) {
    if (!m_message) {
        return;
    }
    const IInboxMessage& message = *m_message;
    const std::string title = Ext::GetOrNull(message, InboxFields::Title);
    const std::string body = Ext::GetOrNull(message, InboxFields::Body);
    if (Ext::IsBoolToggled(message, InboxFields::LocaliseMessage, false)) {
        UIExtensions::SetLocalisedText(m_nameText.Get(), title);
        UIExtensions::SetLocalisedText(m_descriptionText.Get(), body);
    } else {
        UIExtensions::SetText(m_nameText.Get(), title);
        UIExtensions::SetText(m_descriptionText.Get(), body);
    }

    const InboxMessageType type = message.MessageType();
    const bool global = message.RecipientType() == MessageRecipientType::App;
    // A message to every player can be collected only as a GlobalGift; any other recipient's can
    // unless it is an ExternalDeeplink. So a SaleAnnouncement has the button when sent to one
    // player but not when sent to App, and a pinned row never has it.
    const bool collect = !m_isPinned && ((!global && type != InboxMessageType::ExternalDeeplink) ||
                                         (global && type == InboxMessageType::GlobalGift));
    UIExtensions::SetVisible(m_collectButton, collect);
    // RemoveOnCollect counts as on when absent, so a command needs an explicit "No" to get this
    // button. Such a command to a single player shows both buttons. A link without a target shows
    // none.
    const bool checkOut =
        (type == InboxMessageType::CommandMessage &&
         !Ext::IsBoolToggled(message, InboxFields::RemoveOnCollect, true)) ||
        (type == InboxMessageType::ExternalDeeplink && !Ext::GetOrNull(message, InboxFields::DeepLink).empty());
    UIExtensions::SetVisible(m_checkOutButton, checkOut);

    // Both fields are off when absent, so a timer has to be asked for, and NeverExpires overrules
    // it.
    const bool timer = Ext::IsBoolToggled(message, InboxFields::ShowTimer, false) &&
                       !Ext::IsBoolToggled(message, InboxFields::NeverExpires, false);
    UIExtensions::SetVisible(m_timeContainer, timer);
    if (timer) {
        // The time left is worked out once per call and stays as written until the row is
        // populated again.
        UIExtensions::SetText(m_timeText.Get(), TimeFormatter::TimeToString(message.ExpiryDate() - now, 0));
    }

    UIExtensions::SetVisible(m_giftIcon,
                             type == InboxMessageType::CustomerSupport || type == InboxMessageType::GlobalGift);
    UIExtensions::SetVisible(m_commandIcon, type == InboxMessageType::CommandMessage);
    UIExtensions::SetVisible(m_linkIcon, type == InboxMessageType::ExternalDeeplink);
}

void InboxItem::OnCollectButtonPressed() {
    // Covers a press on a row that has no message yet, and one that found no manager when it was
    // initialised.
    if (m_isPinned || !m_message || !m_inboxManager) {
        return;
    }
    // Held here, as the claim may take the message out of the list and this row's contents with it.
    const InboxMessageRef message = m_message;
    m_inboxManager->ClaimMessage(message);
}

// Both buttons claim the message; they differ only in when they are shown.
void InboxItem::OnCheckButtonPressed() {
    OnCollectButtonPressed();
}

// --- InboxTab

void InboxTab::Describe(engine::Type<InboxTab>& type) {
    type.Field("inboxContainer", &InboxTab::m_inboxContainer)
        .Field("pinnedInboxMessage", &InboxTab::m_pinnedInboxMessage)
        .Field("noMessagesText", &InboxTab::m_noMessagesText)
        .Field("list", &InboxTab::m_listNode);
}

void InboxTab::OnEnable() {
    if (const auto inbox = ManagerCollection::Get<InboxManager>()) {
        inbox->OnMessagesChanged.Add(this, &InboxTab::Populate);
    }
    // Changes made while the tab was disabled were not heard, so the list is read afresh after
    // subscribing.
    Populate();
}

// Takes off the same object and method that OnEnable added, so a disabled tab is no longer called.
void InboxTab::OnDisable() {
    if (const auto inbox = ManagerCollection::Get<InboxManager>()) {
        inbox->OnMessagesChanged.Remove(this, &InboxTab::Populate);
    }
}

// Works on the stored number, not through IsBoolToggled. A fraction is cut off, so 1.0 and 1.7 pin
// a message and 0.9 does not.
bool InboxTab::IsPinned(const IInboxMessage& message) {
    const InboxData* data = message.Data();
    const JsonValue* value = data ? data->Find(InboxFields::PinnedMessage) : nullptr;
    if (!value) {
        return false;
    }
    if (const std::optional<std::int64_t> whole = value->AsInt64()) {
        return *whole == 1;
    }
    const std::optional<double> number = value->AsDouble();
    return number && static_cast<std::int64_t>(*number) == 1;
}

int InboxTab::PinnedMessageCount(const std::vector<InboxMessageRef>& messages) {
    return static_cast<int>(std::ranges::count_if(messages, [](const auto& message) { return IsPinned(*message); }));
}

void InboxTab::Populate() {
    const auto inbox = ManagerCollection::Get<InboxManager>();
    // The list is the tab's own, and without a manager it is empty, which shows the text for no
    // messages.
    const std::vector<InboxMessageRef> messages = inbox ? inbox->GetInboxMessages() : std::vector<InboxMessageRef>{};
    UIExtensions::SetVisible(m_noMessagesText, messages.empty());
    UIExtensions::SetVisible(m_listNode, !messages.empty());
    // Hidden first, so the pinned row disappears when its message has gone; the loop shows it
    // again if there is one.
    UIExtensions::SetVisible(m_pinnedInboxMessage, false);

    // The time left counts by the clock that the expiry is kept by, so that it runs out when the message does, on a
    // device whose own clock is wrong too.
    m_now = Ext::CurrentServerTime();
    m_listed.clear();
    m_listed.reserve(messages.size());
    bool becameSeen = false;
    // Runs from the last message to the first. With A, B pinned, C pinned and D, the list becomes
    // D, A; the pinned row is filled with C and then with B, which stays.
    for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
        if (IsPinned(**message)) {
            // Of several pinned messages the one that came first is shown.
            if (m_pinnedInboxMessage) {
                UIExtensions::SetVisible(m_pinnedInboxMessage, true);
                m_pinnedInboxMessage->Initialize(*message, m_now, true);
            }
        } else {
            m_listed.push_back(*message);
        }
        // Pinned messages are marked as well, and the flag lets one save cover the whole pass.
        if (!(*message)->IsSeen()) {
            (*message)->SetIsSeen(true);
            becameSeen = true;
        }
    }
    if (becameSeen && inbox) {
        if (const auto profile = Profile::Instance()) {
            profile->QueueSave(inbox.Get());
        }
    }
    // PopulateChild reads m_listed and m_now, so both must be complete before the container is
    // told.
    if (m_inboxContainer) {
        m_inboxContainer->SetElementCount(static_cast<int>(m_listed.size()));
        m_inboxContainer->Repopulate();
    }
}

void InboxTab::PopulateChild(engine::Node& child, int index) {
    auto* item = child.GetComponent<InboxItem>();
    // An index outside the current list leaves the child as it is.
    if (!item || index < 0 || index >= static_cast<int>(m_listed.size())) {
        return;
    }
    // Every row gets the m_now of the last Populate, so rows filled later while scrolling count
    // from the same moment as the others.
    item->Initialize(m_listed[index], m_now, false);
}

} // namespace vusk::game
