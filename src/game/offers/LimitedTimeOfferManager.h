#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/offers/LimitedTimeOffer.h"
#include "game/offers/LimitedTimeOfferFactory.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::game {

struct TopEmployeeEvent;

/// Runs the offers that last for a while, and shows the popups of those that have come in.
class LimitedTimeOfferManager final : public engine::Component {
public:
    // TODO(offers): no offer ever comes in.
    /// An offer's popup waits to be shown.
    bool OfferPopupQueued() const { return false; }
    /// Shows the waiting popups one after another; `origin` says for tracking what led to them.
    engine::Routine DisplayQueuedPopups(std::string /*origin*/) { co_return; }
    /// The offers whose time overlaps a leaderboard event's.
    std::vector<std::shared_ptr<const LimitedTimeOffer>>
    GetOffersForLeaderboard(const TopEmployeeEvent& /*lbEvent*/) const {
        return {};
    }
    /// The current offer that started last, or null.
    std::shared_ptr<const LimitedTimeOffer> GetMostRecentOffer() const { return nullptr; }
    /// The identifier of the offer event that sells a product, or nothing.
    std::optional<std::string> ProductIDToEventID(std::string_view /*productId*/) const { return std::nullopt; }

    /// The replacements that the current offers make in the daily store; none while no offer makes any.
    std::optional<LimitedTimeOfferFactory::FomoRewardOverrides> GetFomoRewardOverrides() const { return std::nullopt; }

    /// Raised whenever offers come or go.
    Event<> OnOffersUpdated;
};

} // namespace vusk::game
