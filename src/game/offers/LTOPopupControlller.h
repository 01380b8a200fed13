#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/offers/LimitedTimeOffer.h"
#include "game/offers/OfferVisualCollection.h"
#include "game/offers/views/LimitedTimeOfferPopup.h"
#include "game/profile/IProfileDelegate.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vusk::game {

/// Decides which offers get a popup and shows them one after another. It remembers when each product's popup was last
/// shown, so that the popup rule of each offer day can be kept: once a day, once an event, or every session.
class LTOPopupControlller final : public engine::Component, public IProfileDelegate {
public:
    using Origin = LimitedTimeOfferPopup::Origin;
    using OfferRef = std::shared_ptr<const LimitedTimeOffer>;

    static constexpr std::string_view SHOW_TIMES_KEY = "vusk:ltopc";

    struct ToDisplay {
        OfferRef offer;
        Origin origin = Origin::none;
    };

    bool OfferPopupQueued() const { return !m_toDisplay.empty(); }
    const std::vector<ToDisplay>& Queued() const { return m_toDisplay; }
    const std::map<std::string, double>& LastShowTimes() const { return m_lastShowTimes; }
    void UseCollection(std::shared_ptr<const OfferVisualCollection> collection) {
        m_popupCollection = std::move(collection);
    }

    void QueueToDisplayOfferPopups(const std::vector<OfferRef>& offers, Origin origin, bool forceShow);
    void QueueToDisplayOfferPopup(const OfferRef& offer, Origin origin, bool forceShow);
    void QueueToDisplay(const OfferRef& offer, Origin origin);
    engine::Routine DisplayRoutine(Origin originOverride);
    engine::Routine DisplayOfferPopup(OfferRef offer, Origin origin);
    void OnDisplayPopup(const std::string& productID);
    void OnLTOExpired(const LimitedTimeOffer& offer) { m_lastShowTimes.erase(offer.ProductId()); }

    std::string Id() const override { return "LTOPopupControlller"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override {}

private:
    std::map<std::string, double> m_lastShowTimes;
    std::vector<ToDisplay> m_toDisplay;
    std::vector<ToDisplay> m_beingDisplayed;
    bool m_bootLoad = true;
    std::shared_ptr<const OfferVisualCollection> m_popupCollection;
};

} // namespace vusk::game
