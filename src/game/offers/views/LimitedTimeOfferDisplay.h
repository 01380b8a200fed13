#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::engine {
class Image;
}

namespace vusk::game {

class Clickable;
class LimitedTimeOffer;
class LimitedTimeOfferManager;

/// The root of an offer icon's look: its countdown, picture and button.
class LimitedTimeOfferDisplayVisuals final : public engine::Component {
public:
    static void Describe(engine::Type<LimitedTimeOfferDisplayVisuals>& type);

    Vorlan::SmartText* TimerText() const { return m_timerText.Get(); }
    engine::Node* TimerParent() const { return m_timerParent.Get(); }
    Clickable* Button() const { return m_button.Get(); }

private:
    engine::Ref<Vorlan::SmartText> m_timerText;
    engine::Ref<engine::Node> m_timerParent;
    engine::Ref<engine::Image> m_icon;
    engine::Ref<Clickable> m_button;
};

/// One offer's icon: the time it has left, and a tap that opens its popup. It follows a newer message for the same
/// product once the shown offer ends.
class LimitedTimeOfferDisplay final : public engine::Component {
public:
    static void Describe(engine::Type<LimitedTimeOfferDisplay>& type);

    LimitedTimeOfferDisplayVisuals* Visuals() const { return m_visuals.Get(); }
    void SetVisuals(LimitedTimeOfferDisplayVisuals* visuals);
    void Populate(std::shared_ptr<const LimitedTimeOffer> offer);
    bool ShouldShow() const;
    void _Pressed(engine::Vec3 position);
    const std::string& ProductId() const { return m_productId; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    engine::Ref<Vorlan::SmartText> m_timerText;
    engine::Ref<engine::Node> m_timerParent;
    engine::Ref<engine::Node> m_buttonParent;
    engine::Ref<LimitedTimeOfferManager> m_offerManager;
    int m_lastSeconds = -1;
    std::string m_productId;
    std::shared_ptr<const LimitedTimeOffer> m_offer;
    engine::Ref<LimitedTimeOfferDisplayVisuals> m_visuals;
};

/// The row of offer icons: one icon for each of today's offers that has a bundle, in the look its offer names.
class LimitedTimeOfferDisplaySpawner final : public engine::Component {
public:
    static void Describe(engine::Type<LimitedTimeOfferDisplaySpawner>& type);

    void RefreshOffers();
    const std::vector<engine::Ref<LimitedTimeOfferDisplay>>& Updaters() const { return m_updaters; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Clear(LimitedTimeOfferDisplay& slot);

    engine::Ref<engine::Node> m_updaterContainer;
    engine::Ref<engine::Node> m_defaultIconVisualsTemplate;
    engine::Ref<engine::Node> m_visualsContainer;
    engine::Ref<LimitedTimeOfferDisplay> m_updaterTemplate;
    engine::Ref<LimitedTimeOfferManager> m_offerManager;
    std::vector<engine::Ref<LimitedTimeOfferDisplay>> m_updaters;
};

} // namespace vusk::game
