#pragma once

#include "base/DateTime.h"
#include "engine/scene/Component.h"
#include "game/inbox/InboxMessage.h"
#include "game/ui/scroll/ScrollRectContentPopulator.h"

#include <vector>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class InboxManager;
class ScrollRectContentLayout;

/// One row of the inbox tab: a message's title and text, the time it has left, and the buttons that claim it.
class InboxItem final : public engine::Component {
public:
    static void Describe(engine::Type<InboxItem>& type);

    /// Shows the message as it stands at `now`.
    void Initialize(InboxMessageRef message, DateTime now, bool pinned);
    void Populate(DateTime now);
    const InboxMessageRef& Message() const { return m_message; }

    void OnCollectButtonPressed();
    void OnCheckButtonPressed();

private:
    engine::Ref<engine::Node> m_collectButton;
    engine::Ref<engine::Node> m_checkOutButton;
    engine::Ref<engine::Node> m_timeContainer;
    engine::Ref<Vorlan::SmartText> m_nameText;
    engine::Ref<Vorlan::SmartText> m_descriptionText;
    engine::Ref<Vorlan::SmartText> m_timeText;
    engine::Ref<engine::Node> m_giftIcon;
    engine::Ref<engine::Node> m_commandIcon;
    engine::Ref<engine::Node> m_linkIcon;
    engine::Ref<InboxManager> m_inboxManager;
    InboxMessageRef m_message;
    bool m_isPinned = false;
};

/// The inbox tab of the settings: the messages the player can act on, newest first, with one pinned message apart at
/// the top, or a notice that there are none. Opening it marks what it lists as seen.
///
/// The list is drawn with the few rows that fit the window, which move along as it scrolls, so that a long inbox
/// opens and scrolls as quickly as a short one.
class InboxTab final : public ScrollRectContentPopulator {
public:
    static void Describe(engine::Type<InboxTab>& type);

    void Populate();
    void PopulateChild(engine::Node& child, int index) override;

    /// Whether "PinnedMessage" holds the number 1: a text does not pin.
    static bool IsPinned(const IInboxMessage& message);
    static int PinnedMessageCount(const std::vector<InboxMessageRef>& messages);

    /// The rows' messages, newest first, without the pinned one.
    const std::vector<InboxMessageRef>& ListedMessages() const { return m_listed; }

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<ScrollRectContentLayout> m_inboxContainer;
    engine::Ref<InboxItem> m_pinnedInboxMessage;
    engine::Ref<engine::Node> m_noMessagesText;
    engine::Ref<engine::Node> m_listNode;
    std::vector<InboxMessageRef> m_listed;
    DateTime m_now;
};

} // namespace vusk::game
