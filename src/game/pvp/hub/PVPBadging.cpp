/*
 * Keeps an exclamation badge in step with what waits for the player in PvP. While enabled, the
 * component listens to the tournament manager, the online refresher and the store, and each of
 * their events leads to Refresh. That asks NeedsAttention for a fresh answer and keeps no state of
 * its own between calls.
 */
#include "game/pvp/hub/PVPBadging.h"

#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/OnlineServiceRefresher.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/ui/bars/BadgeUI.h"

#include <algorithm>

namespace vusk::game {
namespace {

// A missing area manager counts as an area that is not available.
bool AreaAvailable(GameAreas area) {
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    return areas && areas->GetArea(area).IsAvailable();
}

OnlineServiceRefresher* Refresher() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online ? online->Refresher() : nullptr;
}

} // namespace

void PVPBadging::Describe(engine::Type<PVPBadging>& /*type*/) {}

void PVPBadging::OnCreate() {
    m_badgeUi = GetComponent<BadgeUI>();
}

// A running event and the raids area are required before anything else is looked at, so unseen
// offers alone show no badge without a tournament.
bool PVPBadging::NeedsAttention() {
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    if (!tournaments || !tournaments->HasEvent() || !AreaAvailable(GameAreas::PvPRaids)) {
        return false;
    }
    const auto store = ManagerCollection::Get<FomoStoreManager>();
    // New offers count only if at least one holds a collectable; an empty list gives false.
    const bool unseenOffers =
        store && !store->HasSeenNewOffers() &&
        std::ranges::any_of(store->Offers(), [](const FomoOffer& offer) { return offer.Collectable != nullptr; });
    // Defence results with keys count only while the area for raid messages is available.
    return tournaments->HasUndisplayedEventResults() || unseenOffers ||
           (tournaments->HasDefenseResultsWithKeys() && AreaAvailable(GameAreas::RaidedMessages)) ||
           tournaments->HasPayGradesBadge();
}

void PVPBadging::Refresh() {
    if (BadgeUI* badge = m_badgeUi.Get()) {
        const bool attention = NeedsAttention();
        badge->SetBadge(attention ? BadgeTypes::Exclaimation : BadgeTypes::None, attention ? 1 : 0);
    }
}

// The tournament and store managers are kept in members so that OnDisable can unsubscribe from the
// same objects that were subscribed to here.
void PVPBadging::OnEnable() {
    m_leaderboardEventManager = ManagerCollection::Get<LeaderboardEventManager>();
    if (LeaderboardEventManager* tournaments = m_leaderboardEventManager.Get()) {
        tournaments->CurrentEventChanged.Add(this, &PVPBadging::Refresh);
        tournaments->DefenseResultsCleared.Add(this, &PVPBadging::Refresh);
        tournaments->BadgesChanged.Add(this, &PVPBadging::Refresh);
    }
    if (OnlineServiceRefresher* refresher = Refresher()) {
        refresher->RefreshComplete.Add(this, &PVPBadging::Refresh);
    }
    m_fomoStoreManager = ManagerCollection::Get<FomoStoreManager>();
    if (FomoStoreManager* store = m_fomoStoreManager.Get()) {
        store->NewBadgeCleared.Add(this, &PVPBadging::Refresh);
    }
    // Catches up with changes made while the component was disabled and heard no events.
    Refresh();
}

void PVPBadging::OnDisable() {
    if (LeaderboardEventManager* tournaments = m_leaderboardEventManager.Get()) {
        tournaments->CurrentEventChanged.RemoveAll(this);
        tournaments->DefenseResultsCleared.RemoveAll(this);
        tournaments->BadgesChanged.RemoveAll(this);
    }
    if (OnlineServiceRefresher* refresher = Refresher()) {
        refresher->RefreshComplete.RemoveAll(this);
    }
    if (FomoStoreManager* store = m_fomoStoreManager.Get()) {
        store->NewBadgeCleared.RemoveAll(this);
    }
}

} // namespace vusk::game
