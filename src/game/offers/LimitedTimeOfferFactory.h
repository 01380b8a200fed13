#pragma once

#include "game/collectables/ICollectable.h"
#include "game/offers/LimitedTimeOffer.h"
#include "game/offers/fomo/FomoDefinitions.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::game {

/// Makes the day's limited-time offers from their tables.
class LimitedTimeOfferFactory {
public:
    /// An offer's replacement for the collectable of one daily store slot.
    struct FomoRewardOverride {
        FomoOfferType CollectableType = FomoOfferType::None;
        std::shared_ptr<ICollectable> Collectable;
        std::string CollectableId;
        std::shared_ptr<const LimitedTimeOffer> Offer;
    };

    /// The replacements that one offer makes, by rarity.
    struct FomoRewardOverrides {
        std::vector<FomoRewardOverride> Overrides;
        std::shared_ptr<const LimitedTimeOffer> Offer;
    };
};

} // namespace vusk::game
