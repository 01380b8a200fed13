#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/offers/LimitedTimeOfferFactory.h"

#include <optional>
#include <vector>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::engine {
class Animator;
}

namespace vusk::game {

class CollectablePopulator;
class FomoStoreManager;
class ZVKButton;
struct FomoOffer;

/// One slot of the daily store in a hub: the collectable and its price, or a placeholder while the slot is empty.
class FomoItemPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<FomoItemPopulator>& type);

    void Initialise(FomoStoreManager* manager, int offerIndex,
                    std::optional<LimitedTimeOfferFactory::FomoRewardOverride> offerOverride);
    void Refresh();
    /// Opens the confirmation of a purchase of this slot.
    void Pressed();

private:
    engine::Ref<CollectablePopulator> m_collectablePopulator;
    engine::Ref<engine::Node> m_notLoadedContainer;
    engine::Ref<ZVKButton> m_purchaseButtonParent;
    engine::Ref<FomoStoreManager> m_manager;
    int m_offerIndex = -1;
    std::optional<LimitedTimeOfferFactory::FomoRewardOverride> m_offerOverride;
};

/// The daily store's section in a hub: its three slots, the time until they change and the badge of new offers.
/// Once they have ended it asks the server for new ones, and again every few seconds while they stay ended.
class FomoStorePopulator final : public engine::Component {
public:
    static void Describe(engine::Type<FomoStorePopulator>& type);

    void Refresh();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void Countdown(double deltaTime);
    std::optional<LimitedTimeOfferFactory::FomoRewardOverride> FindFomoOfferOverride(const FomoOffer& offer) const;

    std::vector<engine::Ref<FomoItemPopulator>> m_items;
    engine::Ref<engine::Node> m_newBadge;
    engine::Ref<Vorlan::SmartText> m_timerText;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<FomoStoreManager> m_fomoManager;
    double m_secondsRemaining = 0;
    float forceRefreshTimeout = -1;
};

} // namespace vusk::game
