#pragma once

#include "engine/content/Asset.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::Vorlan {
class LocaliseText;
class SmartText;
class StoreProduct;
} // namespace vusk::Vorlan

namespace vusk::engine {
class Image;
class Sprite;
} // namespace vusk::engine

namespace vusk::game {

class RewardDefinition;
class StorePopup;
class ZVKButton;

/// The price of a store item: its button and texts, the old price and the sale badge during a sale, and a spinner
/// while the price is not known yet. Prices show only online and where purchases are allowed; otherwise the button is
/// disabled and the price empty.
struct StoreItemText {
    engine::Ref<Vorlan::SmartText> m_oldCostText;
    engine::Ref<Vorlan::SmartText> m_costText;
    engine::Ref<ZVKButton> m_purchaseButton;
    engine::Ref<engine::Node> m_loadingSpinner;
    engine::Ref<engine::Node> m_nowBadge;

    /// With a sale product, the product's price is the old one and the sale product's the one to pay.
    void PopulateText(const Vorlan::StoreProduct* product, const Vorlan::StoreProduct* saleProduct);
    /// The price of one bundle of the product.
    void PopulateText(const Vorlan::StoreProduct* product, const std::string& bundleName);
    void EnableSpinners(bool on);
};

/// The picture of each gem pack, by product identifier.
struct GemIconData {
    struct Entry {
        std::string m_identifier;
        engine::Asset<engine::Sprite> m_icon;

        static void Describe(engine::Type<Entry>& type);
    };
    std::vector<Entry> m_defintions;

    static void Describe(engine::Type<GemIconData>& type);
    /// The icon of the first entry of that identifier, or null.
    engine::Asset<engine::Sprite> GetGemIcon(std::string_view id) const;
};

/// One gem pack in the store: its title, icon, gems and price; its button buys it.
class IAPGemStoreItemPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<IAPGemStoreItemPopulator>& type);

    /// False, with the item hidden, when the product carries no reward.
    bool Populate(StorePopup* store, std::shared_ptr<Vorlan::StoreProduct> product,
                  std::shared_ptr<Vorlan::StoreProduct> saleProduct);
    void Purchase();

    /// The sale product when there is one, else the product: what the button buys.
    const std::shared_ptr<Vorlan::StoreProduct>& Product() const { return m_saleProduct ? m_saleProduct : m_product; }
    const std::shared_ptr<const RewardDefinition>& Reward() const { return m_reward; }

private:
    engine::Ref<Vorlan::LocaliseText> m_nameText;
    StoreItemText m_costText;
    engine::Ref<Vorlan::SmartText> m_currenyEarnedText;
    engine::Ref<engine::Image> m_image;
    GemIconData m_iconData;
    std::shared_ptr<Vorlan::StoreProduct> m_product;
    std::shared_ptr<Vorlan::StoreProduct> m_saleProduct;
    engine::Ref<StorePopup> m_storeScreen;
    std::shared_ptr<const RewardDefinition> m_reward;
};

} // namespace vusk::game
