#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::engine {
class Image;
}

namespace vusk::game {

struct TopEmployeeTier;

/// One prize tier of a tournament or of the special event: its name, its ranks and its chest, which a tap shows.
class PrizeTierPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<PrizeTierPopulator>& type);

    /// Nothing without a tier.
    void Populate(std::shared_ptr<TopEmployeeTier> tier, bool useSpecialEvent);
    void SetCurrentTier(bool value);
    bool IsCurrentTier() const;
    void ShowSpinner();
    void OnChestPressed();

private:
    /// The tier's chest; for the special event without the "_reward" of its identifier.
    std::string ChestId() const;

    engine::Ref<Vorlan::SmartText> m_tierNameText;
    engine::Ref<Vorlan::SmartText> m_tierRangeText;
    engine::Ref<engine::Image> m_tierIcon;
    bool m_useSmallPicture = false;
    engine::Ref<engine::Node> m_spinner;
    engine::Ref<engine::Node> m_populated;
    engine::Ref<engine::Node> m_currentTierMarker;
    std::shared_ptr<TopEmployeeTier> m_tier;
    bool m_useSpecialEvent = false;
};

} // namespace vusk::game
