/*
 * Works in two stages: offers are first judged and queued, then a display routine takes the whole
 * queue and shows the popups one by one. Expired offers are dropped at queueing and again at
 * display, since time passes between the two. A product's show time is recorded when its popup
 * calls back, and that time feeds the frequency rule when the product is next judged. The profile
 * keeps the show times but not the queues.
 */
#include "game/offers/LTOPopupControlller.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/profile/Profile.h"
#include "game/tutorial/TutorialManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/tessix/services/TimeService.h"

namespace vusk::game {

using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;

void LTOPopupControlller::QueueToDisplayOfferPopups(const std::vector<OfferRef>& offers, Origin origin,
                                                    bool forceShow) {
    for (const OfferRef& offer : offers) {
        QueueToDisplayOfferPopup(offer, origin, forceShow);
    }
}

void LTOPopupControlller::QueueToDisplayOfferPopup(const OfferRef& offer, Origin origin, bool forceShow) {
    if (!offer || offer->IsExpired()) {
        return;
    }
    const DateTime now = OfferServerNow();
    const auto shown = m_lastShowTimes.find(offer->ProductId());
    const bool shownBefore = shown != m_lastShowTimes.end();
    // Forcing skips the frequency rule but not the expiry check above. It also starts the display,
    // with Origin::none so that each entry keeps the origin it was queued with; an offer queued by
    // the rule below waits until a DisplayRoutine runs.
    if (forceShow) {
        QueueToDisplay(offer, origin);
        m_bootLoad = false;
        StartRoutine(DisplayRoutine(Origin::none));
        return;
    }
    bool queue = false;
    switch (offer->DisplayFrequency()) {
    case PopupDisplayFrequency::Never: break;
    case PopupDisplayFrequency::FirstSessionOfDay:
        // Calendar dates are compared, not elapsed hours: a popup shown at 23:50 and judged again
        // at 00:10 is queued after only twenty minutes.
        queue = !shownBefore || ZVKTime::ToDateTime(shown->second).Date() != now.Date();
        break;
    case PopupDisplayFrequency::FirstEventSession: queue = !shownBefore; break;
    case PopupDisplayFrequency::EverySession: queue = m_bootLoad || !shownBefore; break;
    }
    if (queue) {
        QueueToDisplay(offer, origin);
        m_bootLoad = false;
    }
}

void LTOPopupControlller::QueueToDisplay(const OfferRef& offer, Origin origin) {
    if (!offer) {
        return;
    }
    if (offer->IsExpired()) {
        ZVKLog::Debug("**LTO** Offer expired for " + offer->ProductId());
        return;
    }
    ZVKLog::Debug("**LTO** Queueing offer popup for " + offer->ProductId());
    // Keeps at most one entry for an event: the older one goes and the new one joins at the end
    // with its own offer and origin. The base() of a reverse iterator lies one past its element,
    // so the extra step makes the erase hit the match. The erase invalidates the iterators, so the
    // loop has to stop there.
    for (auto entry = m_toDisplay.rbegin(); entry != m_toDisplay.rend(); ++entry) {
        if (entry->offer && entry->offer->EventID() == offer->EventID()) {
            m_toDisplay.erase(std::next(entry).base());
            break;
        }
    }
    m_toDisplay.push_back({offer, origin});
}

engine::Routine LTOPopupControlller::DisplayRoutine(Origin originOverride) {
    // Runs do not overlap: a second routine waits, frame by frame, until the first has cleared its
    // list at the end.
    while (!m_beingDisplayed.empty()) {
        co_await engine::NextFrame();
    }
    // Emptying the queue here means that offers queued while popups are up belong to the next run
    // and do not extend this one.
    m_beingDisplayed = std::exchange(m_toDisplay, {});
    ZVKLog::Debug("**LTO** Displaying " + std::to_string(m_beingDisplayed.size()) + " offer popups");
    // Taken by value: a run may be ended while the list is walked.
    const std::vector<ToDisplay> run = m_beingDisplayed;
    for (const ToDisplay& entry : run) {
        const Origin origin = originOverride != Origin::none ? originOverride : entry.origin;
        co_await DisplayOfferPopup(entry.offer, origin);
    }
    m_beingDisplayed.clear();
}

engine::Routine LTOPopupControlller::DisplayOfferPopup(OfferRef offer, Origin origin) {
    // The queued offer may be stale: a purchase or a newer message since it was queued changes what is sold. The
    // offer is built again from the current messages before it is shown, and dropped when it is gone.
    if (offer) {
        if (const auto offers = ManagerCollection::Get<LimitedTimeOfferManager>()) {
            offer = offers->GetOfferByEventID(offer->EventID());
        }
    }
    if (!offer || offer->IsExpired()) {
        ZVKLog::Warning("**LTO** Offer expired");
        co_return;
    }
    ZVKLog::Debug("**LTO** Displaying offer popup for " + offer->ProductId());
    const auto tutorial = ManagerCollection::Get<TutorialManager>();
    // The entry has already left the queue, so an offer refused here is not tried again by this
    // run, and its show time stays as it was.
    if (origin != Origin::NUFpopup && tutorial && tutorial->IsTutorialActive()) {
        ZVKLog::Debug("**LTO** Tutorial active, cant show offer " + offer->ProductId());
        co_return;
    }
    if (!offer->BundleData()) {
        co_return;
    }
    // The bundle's own popup wins; the event's is used when the bundle names none.
    std::string visualId = offer->BundleData()->PopupID;
    if (visualId.empty() && offer->EventData()) {
        visualId = offer->EventData()->PopupID;
    }
    const auto definition =
        m_popupCollection && !visualId.empty() ? m_popupCollection->GetDefinitionByStringId(visualId, true) : nullptr;
    engine::Node* visualTemplate = definition ? definition->Template() : nullptr;
    if (!visualTemplate) {
        ZVKLog::Error("No popup template for the offer of " + offer->ProductId() + ", visual '" + visualId + "'");
        co_return;
    }
    co_await LimitedTimeOfferPopup::ShowRoutine(PopupType::LimitedTimeEvent, visualTemplate, origin, offer,
                                                [this](const std::string& productId) { OnDisplayPopup(productId); });
}

// Show times are kept by product, whereas the queue tells its entries apart by event.
void LTOPopupControlller::OnDisplayPopup(const std::string& productID) {
    m_lastShowTimes[productID] =
        static_cast<double>(Vorlan::Tessix::Services::TimeService::Current().ComputedCurrentServerTimeRaw());
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void LTOPopupControlller::SaveProfile() {
    const auto stored = KeyValueStorage::GrabDictionary(SHOW_TIMES_KEY);
    // Clearing first removes products that have left the map, such as those erased by
    // OnLTOExpired; writing alone would leave their old times in the store.
    stored->BulkClear();
    for (const auto& [product, time] : m_lastShowTimes) {
        stored->BulkSet(product, time);
    }
    stored->FinishBulk();
}

void LTOPopupControlller::LoadProfile() {
    m_lastShowTimes.clear();
    const auto stored = KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(SHOW_TIMES_KEY);
    // With nothing stored the map stays empty, so each product counts as never shown.
    if (!stored) {
        return;
    }
    for (const auto& [product, value] : *stored) {
        m_lastShowTimes[product] = value.ToType<double>();
    }
}

} // namespace vusk::game
