/*
 * Fills two hub tabs, the prize tiers and the leaderboard, each for either the tournament or the
 * special event, as a flag set in the content decides. Their methods look the matching manager up
 * afresh and do without it when there is none. The pay-grade tab listens to its manager from
 * Initialise to OnDestroy, so its badge keeps up while the tab is hidden; the leaderboard tab
 * listens only between gaining and losing the focus. Tier rows are copies of a template, kept from
 * one refresh to the next.
 */
#include "game/pvp/hub/PVPHubTournamentTabs.h"

#include "engine/Time.h"
#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/events/TopEmployeeEvent.h"
#include "game/events/views/LeaderboardPopulator.h"
#include "game/events/views/PrizeTierPopulator.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {
namespace {

// The two managers are registered under their own types, so the choice has to be made here, before
// both are handled through their common base. The result is a borrowed pointer and may be null,
// which callers check.
LeaderboardEventManagerBase* ChosenManager(bool specialEvent) {
    if (specialEvent) {
        return ManagerCollection::Get<SpecialLeaderboardEventManager>().Get();
    }
    return ManagerCollection::Get<LeaderboardEventManager>().Get();
}

/// How long the prize list takes to glide to the player's tier.
constexpr float SCROLL_SECONDS = 0.1F;

} // namespace

void PVPHubPayGradesTab::Describe(engine::Type<PVPHubPayGradesTab>& type) {
    type.Base<PVPTabContent>()
        .Field("prizeTierRankText", &PVPHubPayGradesTab::m_prizeTierRankText)
        .Field("prizeTierScrollView", &PVPHubPayGradesTab::m_prizeTierScrollView)
        .Field("prizeTierContainer", &PVPHubPayGradesTab::m_prizeTierContainer)
        .Field("prizeTierTemplate", &PVPHubPayGradesTab::m_prizeTierTemplate)
        .Field("badge", &PVPHubPayGradesTab::m_badge)
        .Field("useSpecialEvent", &PVPHubPayGradesTab::m_useSpecialEvent);
}

LeaderboardEventManagerBase* PVPHubPayGradesTab::Manager() const {
    return ChosenManager(m_useSpecialEvent);
}

// Subscribes once for the tab's whole life; the direct call then sets the badge for the event that
// is already running, for which no change would be reported.
void PVPHubPayGradesTab::Initialise() {
    if (LeaderboardEventManagerBase* manager = Manager()) {
        manager->CurrentEventChanged.Add(this, &PVPHubPayGradesTab::UpdateBadge);
    }
    UpdateBadge();
}

// The manager can outlive the tab, so the handler has to go here. The base runs first and takes
// the focus from a tab that is still shown.
void PVPHubPayGradesTab::OnDestroy() {
    PVPTabContent::OnDestroy();
    if (LeaderboardEventManagerBase* manager = Manager()) {
        manager->CurrentEventChanged.RemoveAll(this);
    }
}

void PVPHubPayGradesTab::UpdateBadge() {
    const LeaderboardEventManagerBase* manager = Manager();
    UIExtensions::SetVisible(m_badge, manager && manager->HasPayGradesBadge());
}

// The manager's badge is cleared first, so that UpdateBadge at the end reads the state after the
// player has looked at the tab.
void PVPHubPayGradesTab::RefreshTabContent() {
    if (LeaderboardEventManagerBase* manager = Manager()) {
        manager->ClearBadge();
    }
    Populate();
    UpdateBadge();
}

// The tier counts from 1, so tier 1 of 5 gives 1, tier 3 gives 1 - 2/5 = 0.6 and tier 5 gives 0.2.
// A tier of 0 would give 1.2, which the clamp brings back to 1; an empty list stays at the top
// instead of dividing by zero.
float PVPHubPayGradesTab::ScrollTarget(int currentTier, int tierCount) {
    if (tierCount <= 0) {
        return 1;
    }
    return std::clamp(1 - static_cast<float>(currentTier - 1) / static_cast<float>(tierCount), 0.0F, 1.0F);
}

// Brings the number of rows in line with the first partition's tiers, fills them, marks the
// player's tier and starts the scroll. Without an event, a partition, tiers or a template the rows
// stay as they are, but the rank line is still written.
void PVPHubPayGradesTab::Populate() {
    const LeaderboardEventManagerBase* manager = Manager();
    if (!manager) {
        return;
    }
    const int rank = manager->UserScore().rank;
    const auto& event = manager->CurrentEvent();
    const auto partition = event && !event->Partitions.empty() ? event->Partitions.front() : nullptr;
    if (partition && !partition->Tiers.empty() && m_prizeTierTemplate) {
        // This number serves twice: it is compared with the tiers' IDs and handed to ScrollTarget
        // as a position. The two agree only while the IDs count up from 1 in list order.
        const int currentTier = LeaderboardEventManagerUtilities::GetLocalPlayerCurrentTierID(m_useSpecialEvent);
        const std::size_t count = partition->Tiers.size();
        engine::Node* container =
            m_prizeTierContainer ? m_prizeTierContainer.Get() : m_prizeTierTemplate->GetNode().Parent();
        // Only the difference is created or destroyed: going from 5 tiers to 7 adds two rows,
        // going from 7 to 4 destroys the last three.
        while (m_prizeTierPopulators.size() < count) {
            engine::Node& row = engine::Instantiate(m_prizeTierTemplate->GetNode(), container);
            // The template is switched off below after the first filling, so a new row is switched
            // on explicitly and does not depend on the template's state.
            row.SetActive(true);
            m_prizeTierPopulators.emplace_back(row.GetComponent<PrizeTierPopulator>());
        }
        m_prizeTierTemplate->GetNode().SetActive(false);
        while (m_prizeTierPopulators.size() > count) {
            if (m_prizeTierPopulators.back()) {
                m_prizeTierPopulators.back()->GetNode().Destroy();
            }
            m_prizeTierPopulators.pop_back();
        }
        for (std::size_t i = 0; i < count; ++i) {
            PrizeTierPopulator* row = m_prizeTierPopulators[i].Get();
            // A copy without the populator component still takes a slot, which keeps row i matched
            // to tier i; it is merely passed over.
            if (!row) {
                continue;
            }
            row->Populate(partition->Tiers[i], m_useSpecialEvent);
            // A player without a rank gets no mark, even if the current tier's ID matches a row.
            row->SetCurrentTier(rank >= 1 && partition->Tiers[i] && partition->Tiers[i]->ID == currentTier);
        }
        if (GetNode().IsActive()) {
            StartRoutine(ScrollTo(ScrollTarget(currentTier, static_cast<int>(count))));
        }
    }
    // The line's localiser holds its last key, which it would write back over a bare rank when the tab comes back or
    // the language changes: it stands aside while the line shows the number alone.
    if (rank < 1) {
        UIExtensions::SetKeyedText(m_prizeTierRankText.Get(), "PVP_HUB_NORANK");
    } else if (m_useSpecialEvent) {
        UIExtensions::SetPlainText(m_prizeTierRankText.Get(), NumberFormatter::ToStringStandard(rank));
    } else {
        UIExtensions::SetKeyedText(m_prizeTierRankText.Get(), "PVP_TIER_RANK", {rank});
    }
}

// Eases the list from wherever it stands to the target. It waits a frame first, so that rows added
// by Populate can be laid out before the position is read.
engine::Routine PVPHubPayGradesTab::ScrollTo(float target) {
    co_await engine::NextFrame();
    SproingyScrollRect* scroll = m_prizeTierScrollView.Get();
    if (!scroll) {
        co_return;
    }
    const float from = scroll->VerticalNormalizedPosition();
    for (float t = 0; t < SCROLL_SECONDS; t += engine::Time::UnscaledDelta()) {
        const float share = t / SCROLL_SECONDS;
        // Smoothstep: slow at both ends. Going from 1 to 0.6, half the time gives 0.25 * 2 = 0.5
        // of the way, so 0.8.
        scroll->SetVerticalNormalizedPosition(from + (target - from) * share * share * (3 - 2 * share));
        co_await engine::NextFrame();
    }
    // The loop stops before the share reaches 1, so the exact target is set here.
    scroll->SetVerticalNormalizedPosition(target);
}

void PVPHubLeaderboardTab::Describe(engine::Type<PVPHubLeaderboardTab>& type) {
    type.Base<PVPTabContent>()
        .Field("topThreeLeaderboardPopulator", &PVPHubLeaderboardTab::m_topThreeLeaderboardPopulator)
        .Field("leaderboardPopulator", &PVPHubLeaderboardTab::m_leaderboardPopulator)
        .Field("wholeBoardButton", &PVPHubLeaderboardTab::m_wholeBoardButton)
        .Field("useSpecialEvent", &PVPHubLeaderboardTab::m_useSpecialEvent)
        .Action("ShowWholeBoard", &PVPHubLeaderboardTab::ShowWholeBoard);
}

void PVPHubLeaderboardTab::Initialise() {
    UIExtensions::SetVisible(m_wholeBoardButton, !m_useSpecialEvent);
}

void PVPHubLeaderboardTab::ShowWholeBoard() {
    // The action can be called from the content by name, so the check is made here as well as in
    // hiding the button.
    if (!m_useSpecialEvent) {
        ManagerCollection::Get<SceneTransitionManager>()->ShowPopup(PopupType::TopEmployees);
    }
}

LeaderboardEventManagerBase* PVPHubLeaderboardTab::Manager() const {
    return ChosenManager(m_useSpecialEvent);
}

// Subscribes before asking for a refresh, so that the load it causes is heard and fills the tab
// through RefreshTabContent.
void PVPHubLeaderboardTab::OnFocusingTab() {
    LeaderboardEventManagerBase* manager = Manager();
    if (!manager) {
        return;
    }
    manager->CurrentEventFullyLoaded.Add(this, &PVPHubLeaderboardTab::RefreshTabContent);
    // The boards are kept per school, and the one fetched before the server knew the player's school is empty; the
    // regular refresh would bring the real one only minutes later, so an empty board asks for it now.
    if (manager->LeaderboardEntries().empty()) {
        if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
            online->RefreshServicesImmediately();
        }
    }
}

// Also reached through the base's OnDestroy when the tab goes while shown, which is why this tab
// needs no OnDestroy of its own.
void PVPHubLeaderboardTab::OnUnFocusingTab() {
    if (LeaderboardEventManagerBase* manager = Manager()) {
        manager->CurrentEventFullyLoaded.RemoveAll(this);
    }
}

// Both populators get the same full list, empty or not; either may be absent from the content.
void PVPHubLeaderboardTab::RefreshTabContent() {
    const LeaderboardEventManagerBase* manager = Manager();
    if (!manager) {
        return;
    }
    const auto& rows = manager->LeaderboardEntries();
    if (m_topThreeLeaderboardPopulator) {
        m_topThreeLeaderboardPopulator->Populate(rows);
    }
    if (m_leaderboardPopulator) {
        m_leaderboardPopulator->Populate(rows);
    }
}

} // namespace vusk::game
