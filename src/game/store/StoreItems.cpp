/*
 * Fills the widgets of a store item from product data. Populate reads the reward and hides the
 * item when there is none; otherwise it hands the pricing part to StoreItemText and sets the
 * title, icon and gem amount itself. Both PopulateText overloads end in one of two states: an
 * enabled button with a price, or a disabled button with empty texts. A press goes through
 * Purchase to the popup kept by the last Populate, which then reads the product and reward back
 * from the item.
 */
#include "game/store/StoreItems.h"

#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/rewards/chests/RewardDefinition.h"
#include "game/store/PurchaseManager.h"
#include "game/store/StorePopup.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseText.h"
#include "vorlan/store/StoreProduct.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {
namespace {

// Without an online manager the game counts as offline, so a fill made before the manager exists
// shows no prices.
bool IsOnline() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online && online->IsTessixConnected();
}

// A missing restrictions manager means not allowed: purchases stay closed until the restrictions
// can be read.
bool IsAllowed() {
    const auto restrictions = ManagerCollection::Get<RestrictionsManager>();
    return restrictions && restrictions->Restrictions().enableIAP;
}

// Null when the product, its purchase information or the pricing is missing, so callers need a
// single test. The pointer is borrowed from the product's entry and must not be kept beyond the
// fill.
const Vorlan::IPurchaseInformation* PricingOf(const Vorlan::StoreProduct* product) {
    const Vorlan::Purchasing* entry = product ? product->PurchaseInformation() : nullptr;
    return entry ? entry->Pricing.get() : nullptr;
}

void SetText(const engine::Ref<Vorlan::SmartText>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

} // namespace

void StoreItemText::EnableSpinners(bool on) {
    UIExtensions::SetVisible(m_loadingSpinner.Get(), on);
}

void StoreItemText::PopulateText(const Vorlan::StoreProduct* product, const Vorlan::StoreProduct* saleProduct) {
    // With neither a button nor a price text the old price, badge and spinner are left as they
    // are.
    if (!m_purchaseButton && !m_costText) {
        return;
    }
    const auto* pricing = PricingOf(product);
    const bool online = IsOnline();
    const bool allowed = IsAllowed();
    UIExtensions::SetVisible(m_oldCostText.Get(), allowed && saleProduct && pricing && online);
    EnableSpinners(false);
    UIExtensions::SetVisible(m_nowBadge.Get(), allowed && saleProduct && online);
    const auto* salePricing = PricingOf(saleProduct);
    // A sale product without pricing counts as no price at all. Falling back to the regular price
    // would show the full amount on a button that buys the sale product. With a regular price of
    // 9.99 and a sale price of 4.99, the button reads 4.99 and the old price text takes 9.99;
    // without a sale the button reads 9.99.
    if (pricing && online && allowed && (!saleProduct || salePricing)) {
        const std::string price = saleProduct ? salePricing->GetLocalisedPrice() : pricing->GetLocalisedPrice();
        if (saleProduct && m_oldCostText) {
            m_oldCostText->SetText(
                Vorlan::Localisation::TranslateWithParameter("STORE_OLD_PRICE", {pricing->GetLocalisedPrice()}));
        }
        // The button comes back once prices do, also for a sale item that an offline fill had disabled.
        if (m_purchaseButton) {
            m_purchaseButton->SetState(ButtonStates::Normal);
            m_purchaseButton->SetText(price);
        }
        SetText(m_costText, price);
        return;
    }
    if (m_purchaseButton) {
        m_purchaseButton->SetState(ButtonStates::Disabled);
        m_purchaseButton->SetText("");
    }
    SetText(m_costText, "");
}

void StoreItemText::PopulateText(const Vorlan::StoreProduct* product, const std::string& bundleName) {
    // An unknown bundle name and a null product both end as a null entry, which is handled like a
    // price that has not arrived.
    const Vorlan::Purchasing* entry = product ? product->GetPurchasingByName(bundleName) : nullptr;
    const bool allowed = IsAllowed();
    const bool available = entry && entry->Pricing && IsOnline();
    UIExtensions::SetVisible(m_oldCostText.Get(), false);
    UIExtensions::SetVisible(m_nowBadge.Get(), false);
    // The spinner turns where purchases are allowed but the price is missing or the game is
    // offline. Where purchases are not allowed no price is going to be shown, so there is nothing
    // to wait for.
    EnableSpinners(allowed && !available);
    if (available && allowed) {
        if (m_purchaseButton) {
            m_purchaseButton->SetState(ButtonStates::Normal);
            m_purchaseButton->SetText(entry->Pricing->GetLocalisedPrice());
        }
        SetText(m_costText, entry->Pricing->GetLocalisedPrice());
        return;
    }
    if (m_purchaseButton) {
        m_purchaseButton->SetState(ButtonStates::Disabled);
        m_purchaseButton->SetText("");
    }
    SetText(m_costText, "");
}

void GemIconData::Entry::Describe(engine::Type<Entry>& type) {
    type.Field("identifier", &Entry::m_identifier).Field("icon", &Entry::m_icon);
}

void GemIconData::Describe(engine::Type<GemIconData>& type) {
    type.Field("definitions", &GemIconData::m_defintions);
}

engine::Asset<engine::Sprite> GemIconData::GetGemIcon(std::string_view id) const {
    const auto found = std::ranges::find(m_defintions, id, &Entry::m_identifier);
    return found == m_defintions.end() ? nullptr : found->m_icon;
}

void IAPGemStoreItemPopulator::Describe(engine::Type<IAPGemStoreItemPopulator>& type) {
    // The price widgets sit inside m_costText but are registered through a pair of member
    // pointers, so they appear as fields of the item itself, beside its name and image.
    type.Field("nameText", &IAPGemStoreItemPopulator::m_nameText)
        .Field("image", &IAPGemStoreItemPopulator::m_image)
        .Field("iconData", &IAPGemStoreItemPopulator::m_iconData)
        .Field("currencyEarnedText", &IAPGemStoreItemPopulator::m_currenyEarnedText)
        .Field("oldCostText", &IAPGemStoreItemPopulator::m_costText, &StoreItemText::m_oldCostText)
        .Field("costText", &IAPGemStoreItemPopulator::m_costText, &StoreItemText::m_costText)
        .Field("purchaseButton", &IAPGemStoreItemPopulator::m_costText, &StoreItemText::m_purchaseButton)
        .Field("loadingSpinner", &IAPGemStoreItemPopulator::m_costText, &StoreItemText::m_loadingSpinner)
        .Field("nowBadge", &IAPGemStoreItemPopulator::m_costText, &StoreItemText::m_nowBadge)
        .Action("Purchase", &IAPGemStoreItemPopulator::Purchase);
}

bool IAPGemStoreItemPopulator::Populate(StorePopup* store, std::shared_ptr<Vorlan::StoreProduct> product,
                                        std::shared_ptr<Vorlan::StoreProduct> saleProduct) {
    m_product = std::move(product);
    m_saleProduct = std::move(saleProduct);
    m_storeScreen = store;
    // The reward is read from the regular product, also during a sale. A null product gives a null
    // reward, so past the check below m_product can be dereferenced freely.
    m_reward = m_product ? PurchaseManager::LoadRewardFromProduct(*m_product) : nullptr;
    if (!m_reward) {
        // Nothing here switches the node on again after a later successful fill; the caller has to
        // show the item before it calls Populate.
        GetNode().SetActive(false);
        return false;
    }
    m_costText.PopulateText(m_product.get(), m_saleProduct.get());
    const auto& titled = m_saleProduct ? m_saleProduct : m_product;
    if (const auto key = titled->Property("key"); key && m_nameText) {
        m_nameText->SetKey(*key);
    }
    // The picture is the pack's own, also during its sale.
    if (const auto icon = m_iconData.GetGemIcon(m_product->Identifier); icon && m_image) {
        m_image->SetSprite(icon);
    }
    if (m_currenyEarnedText) {
        m_currenyEarnedText->SetText(NumberFormatter::CurrencyToString(m_reward->PremiumCurrencyMin(), 0, true));
    }
    return true;
}

void IAPGemStoreItemPopulator::Purchase() {
    // The popup reference is tested on each press, and so is the product: an item that was never
    // filled ignores the button.
    if (m_storeScreen && Product()) {
        m_storeScreen->PurchaseItem(*this);
    }
}

} // namespace vusk::game
