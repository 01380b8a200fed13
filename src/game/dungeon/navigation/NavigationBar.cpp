/*
 * Shows the name and trophy of the current location, and lights the arrow that leads to a running
 * audit. It listens to the managers that can change any of these, and nearly every event ends in
 * RefreshUI, which reads the whole state again instead of relying on what the event carried. The
 * arrows do not change the location themselves: they ask the EnvironmentTransitionAnimator, which
 * switches it halfway through, and the index event then refreshes the bar. Initialise and Shutdown
 * must name the same events, since each handler is removed one by one.
 */
#include "game/dungeon/navigation/NavigationBar.h"

#include "base/Format.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/navigation/EnvironmentTransitionAnimator.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/economy/trophies/TrophyManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseText.h"

namespace vusk::game {

void NavigationBar::Describe(engine::Type<NavigationBar>& type) {
    type.Field("environmentName", &NavigationBar::m_environmentName)
        .Field("navigationUnknownName", &NavigationBar::m_navigationUnknownName)
        .Field("navigationLeftButton", &NavigationBar::m_navigationLeftButton)
        .Field("navigationRightButton", &NavigationBar::m_navigationRightButton)
        .Field("silverIcon", &NavigationBar::m_silverIcon)
        .Field("goldIcon", &NavigationBar::m_goldIcon)
        .Field("platinumIcon", &NavigationBar::m_platinumIcon)
        .Action("NavigateLeft", &NavigationBar::NavigateLeft)
        .Action("NavigateRight", &NavigationBar::NavigateRight);
}

// Counts the steps to the target each way round the ring and takes the smaller. With 5 locations,
// from 0 to 4 is (0 + 5 - 4) % 5 = 1 step left and (5 + 4 - 0) % 5 = 4 steps right, so Left. A tie
// goes left: with 4 locations, from 0 to 2 is 2 steps either way. The count must be above 0, and
// both indices must lie below it; adding the count keeps the remainders from being negative.
NavigationBar::Arrow NavigationBar::ShorterWay(int shown, int target, int count) {
    const int left = (shown + count - target) % count;
    const int right = (count + target - shown) % count;
    return right < left ? Arrow::Right : Arrow::Left;
}

namespace {

// Null while there is no online service manager, so each caller tests the result.
PVEEventRaidManager* EventRaids() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online ? online->GetEventRaidManager() : nullptr;
}

} // namespace

// Falls back to location 0 when there is no dungeon.
int NavigationBar::ShownIndex() {
    const auto environments = EnvironmentManager::Instance();
    return environments ? environments->CurrentEnvironmentIndex() : 0;
}

void NavigationBar::Initialise() {
    // Guards against a second start, which would add each handler twice and refresh the bar twice
    // per event.
    if (std::exchange(m_isSubscribed, true)) {
        return;
    }
    if (const auto environments = EnvironmentManager::Instance()) {
        environments->OnEnvironmentIndexChanged.Add(this, &NavigationBar::RefreshUI);
    }
    Vorlan::Localisation::OnLanguageChangedEvent().Add(this, &NavigationBar::RefreshUI);
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.Add(this, &NavigationBar::RefreshUI);
    }
    if (PVEEventRaidManager* events = EventRaids()) {
        events->RefreshUI.Add(this, &NavigationBar::RefreshUI);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidEnded.Add(this, &NavigationBar::RefreshUIAfterRaid);
    }
    if (const auto trophies = ManagerCollection::Get<TrophyManager>()) {
        trophies->OnTrophyEarned.Add(this, &NavigationBar::HandleTrophyEarned);
    }
    // The own dungeon comes back while the attack still counts as running, so the name is shown again once it is over.
    if (const auto pvp = PVPAttackRaidManager::Instance()) {
        pvp->StateChanged.Add(this, [this](PVPAttackRaidManager::State /*state*/) { RefreshUI(); });
    }
    // The events report only later changes, so the present state is drawn once here.
    RefreshNavigationUI();
    RefreshTrophyUI();
}

void NavigationBar::Shutdown() {
    if (!std::exchange(m_isSubscribed, false)) {
        return;
    }
    if (const auto environments = EnvironmentManager::Instance()) {
        environments->OnEnvironmentIndexChanged.Remove(this, &NavigationBar::RefreshUI);
    }
    Vorlan::Localisation::OnLanguageChangedEvent().Remove(this, &NavigationBar::RefreshUI);
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.Remove(this, &NavigationBar::RefreshUI);
    }
    if (PVEEventRaidManager* events = EventRaids()) {
        events->RefreshUI.Remove(this, &NavigationBar::RefreshUI);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidEnded.Remove(this, &NavigationBar::RefreshUIAfterRaid);
    }
    if (const auto trophies = ManagerCollection::Get<TrophyManager>()) {
        trophies->OnTrophyEarned.Remove(this, &NavigationBar::HandleTrophyEarned);
    }
    if (const auto pvp = PVPAttackRaidManager::Instance()) {
        // The handler was added as a lambda, which cannot be named again, so it is removed by its
        // owner.
        pvp->StateChanged.RemoveAll(this);
    }
}

void NavigationBar::RefreshUI() {
    RefreshNavigationUI();
    RefreshTrophyUI();
}

// Takes the raid only to fit the event's signature.
void NavigationBar::RefreshUIAfterRaid(Raid& /*raid*/) {
    RefreshUI();
}

void NavigationBar::RefreshNavigationUI() {
    const int shown = ShownIndex();
    // Starts from the plain look, because an earlier call may have hidden the name during an
    // attack.
    UIExtensions::Show(m_environmentName);
    UIExtensions::Hide(m_navigationUnknownName);
    if (m_environmentName) {
        m_environmentName->SetKey(Format("LOCATION_{0}_NAME_NUMBERED", shown));
    }
    const auto pvp = PVPAttackRaidManager::Instance();
    const PVEEventRaidManager* events = EventRaids();
    // An attack comes before an event raid: it hides the name altogether, while an event raid puts
    // its own name in place of the location's.
    if (pvp && pvp->IsRaiding()) {
        UIExtensions::Hide(m_environmentName);
    } else if (events && events->IsRaiding() && m_environmentName) {
        m_environmentName->SetKey("EVENT_MAIN_VUSK_NAME");
    }

    // Both arrows are reset first, or one lit earlier would stay lit after the audit has ended or
    // the player has reached it.
    for (ZVKButton* arrow : {m_navigationLeftButton.Get(), m_navigationRightButton.Get()}) {
        if (arrow) {
            arrow->SetState(ButtonStates::Normal);
        }
    }
    const auto raids = ManagerCollection::Get<RaidManager>();
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    const Raid* audit = raids ? raids->GetCurrentAudit() : nullptr;
    const int count = generators ? generators->MaxGeneratorGroups() : 0;
    // A non-null audit means that raids is set as well. A count of 0 must be kept out because
    // ShorterWay divides by it, and in the audit's own location no arrow is lit.
    if (audit && raids->IsRaiding() && count > 0 && audit->EnvironmentIndex() != shown) {
        const Arrow way = ShorterWay(shown, audit->EnvironmentIndex(), count);
        if (ZVKButton* arrow = (way == Arrow::Right ? m_navigationRightButton : m_navigationLeftButton).Get()) {
            arrow->SetState(ButtonStates::CTA);
        }
    }
}

void NavigationBar::RefreshTrophyUI() {
    const auto trophies = ManagerCollection::Get<TrophyManager>();
    // Without a trophy manager the location counts as Bronze, which has no icon and so hides all
    // three.
    RefreshTrophyUI(trophies ? trophies->GetCurrentTrophyForEnvironment(ShownIndex())
                             : CurrencyGeneratorRarity::Bronze);
}

// The three conditions exclude one another, so at most one icon shows. Any rarity above Gold gets
// the platinum icon, not just the next one.
void NavigationBar::RefreshTrophyUI(CurrencyGeneratorRarity lowestRarity) {
    UIExtensions::SetVisible(m_silverIcon, lowestRarity == CurrencyGeneratorRarity::Silver);
    UIExtensions::SetVisible(m_goldIcon, lowestRarity == CurrencyGeneratorRarity::Gold);
    UIExtensions::SetVisible(m_platinumIcon, lowestRarity > CurrencyGeneratorRarity::Gold);
}

void NavigationBar::HandleTrophyEarned(int environmentIndex, CurrencyGeneratorRarity rarity,
                                       CurrencyGeneratorRarity /*lowestRarity*/) {
    // A trophy earned elsewhere changes nothing on the bar; it is read from the manager when the
    // player moves to that location.
    if (environmentIndex == ShownIndex()) {
        RefreshTrophyUI(rarity);
    }
}

// A tap while the first half of the slide plays is ignored by the animator, so quick taps do not
// add up. Without an animator the arrows do nothing.
void NavigationBar::NavigateLeft() {
    if (const auto transition = EnvironmentTransitionAnimator::Instance()) {
        transition->TransitionLeft();
    }
}

void NavigationBar::NavigateRight() {
    if (const auto transition = EnvironmentTransitionAnimator::Instance()) {
        transition->TransitionRight();
    }
}

} // namespace vusk::game
