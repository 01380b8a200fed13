/*
 * Fills a store item from a chest product and an optional limited-time offer, and buys the chest
 * when its button is pressed. Populate finds the chest id, builds a preview chest, and fills the
 * title, currencies, featured collectable, timer and price from the product, the offer and that
 * chest. While the offer has an end, OnUpdate keeps the countdown going through ShowTime. Purchase
 * checks the offer against the current ones: a changed offer goes back through Populate, and an
 * unchanged one is sold with a newly made chest. The product, store and offer set by Populate are
 * shared by these steps, so it has to run first.
 */
#include "game/store/IAPChestStoreItemPopulator.h"

#include "base/Format.h"
#include "engine/content/Type.h"
#include "game/analytics/Tracking.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/ICollectable.h"
#include "game/collectables/ICollectableUtils.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/offers/LimitedTimeOffer.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/offers/views/OfferCharacterPopulator.h"
#include "game/rewards/chests/Chest.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/views/MonsterChestRarity.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseText.h"
#include "vorlan/store/StoreProduct.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vusk::game {

using Vorlan::ZVKLog;
using Item = IAPChestStoreItemPopulator;

namespace {

/// Whether an offer has an end to count down to: the pet's never ends.
bool Ends(const LimitedTimeOffer* offer) {
    // False for a missing offer as well, so after a true result the callers use the offer without
    // another null test.
    return offer && offer->EndTime() != DateTime::MaxValue();
}

} // namespace

void Item::Describe(engine::Type<Item>& type) {
    // The fields from "oldCostText" to "nowBadge" take two member pointers: the first leads to
    // m_costText, the second to the member inside it. They are thus bound directly on this item
    // although StoreItemText holds them.
    type.Field("defaultPurchaseOrigin", &Item::m_defaultPurchaseOrigin)
        .Field("characterPopulator", &Item::m_characterPopulator)
        .Field("titleText", &Item::m_titleText)
        .Field("chestText", &Item::m_chestText)
        .Field("timerText", &Item::m_timerText)
        .Field("additionalTimerText", &Item::m_additionalTimerText)
        .Field("timerParent", &Item::m_timerParent)
        .Field("oldCostText", &Item::m_costText, &StoreItemText::m_oldCostText)
        .Field("costText", &Item::m_costText, &StoreItemText::m_costText)
        .Field("purchaseButton", &Item::m_costText, &StoreItemText::m_purchaseButton)
        .Field("loadingSpinner", &Item::m_costText, &StoreItemText::m_loadingSpinner)
        .Field("nowBadge", &Item::m_costText, &StoreItemText::m_nowBadge)
        .Field("premiumCurrencyBonus", &Item::m_premiumCurrencyBonus)
        .Field("premiumText", &Item::m_premiumText)
        .Field("premiumTextOnlyText", &Item::m_premiumTextOnlyText)
        .Field("keysCurrencyBonus", &Item::m_keysCurrencyBonus)
        .Field("keysTextOnlyText", &Item::m_keysTextOnlyText)
        .Field("poisonCurrencyBonus", &Item::m_poisonCurrencyBonus)
        .Field("poisonTextOnlyText", &Item::m_poisonTextOnlyText)
        .Field("softCurrencyBonus", &Item::m_softCurrencyBonus)
        .Field("softText", &Item::m_softText)
        .Field("softTextOnlyText", &Item::m_softTextOnlyText)
        .Field("offlineBtn", &Item::m_offlineBtn)
        .Field("onlineBtn", &Item::m_onlineBtn)
        .Action("Purchase", &Item::PurchaseWithDefaultOrigin);
}

// The rarity rows are collected from the children and not bound as a field, so Populate only finds
// them once this has run.
void Item::OnCreate() {
    for (MonsterChestRarity* rarity : GetNode().GetComponentsInChildren<MonsterChestRarity>(engine::Search::All)) {
        m_chestRaritys.emplace_back(rarity);
    }
}

// May be called again on a filled item, as Purchase does when the offer has changed. The product,
// store and offer are replaced before the checks, but no widget is touched until the chest has
// been made.
bool Item::Populate(std::shared_ptr<Vorlan::StoreProduct> product, PurchaseManager* purchaseManager,
                    std::shared_ptr<const LimitedTimeOffer> offer) {
    m_product = std::move(product);
    m_store = purchaseManager;
    m_offer = std::move(offer);
    // A shown count is never negative, so -1 makes the next ShowTime write its text even if the
    // new offer has exactly as many seconds left as the old one.
    m_prevSecondsRemaining = -1;
    if (!m_product) {
        return false;
    }
    // An ordinary product names its chest in its own "chest_id" property. A product of the
    // limited-time category takes it from the offer's bundle, or from the offer manager when the
    // offer has no bundle. Such a product without an offer matches no branch, leaves the id unset
    // and fails below.
    std::optional<std::string> chestId;
    if (m_product->Category != LimitedTimeOfferManager::CATEGORY_LTO) {
        chestId = m_product->Property("chest_id");
    } else if (m_offer && m_offer->BundleData()) {
        chestId = m_offer->BundleData()->ChestID;
    } else if (m_offer) {
        const auto offers = ManagerCollection::Get<LimitedTimeOfferManager>();
        chestId = offers ? offers->GetChestID(*m_offer, m_product.get()) : std::nullopt;
    }
    if (!chestId || chestId->empty()) {
        ZVKLog::Error("Could not find chest_id property in {0}", m_product->Identifier);
        return false;
    }
    const auto chests = ManagerCollection::Get<ChestManager>();
    m_chest = chests ? chests->MakeChest(*chestId, false) : nullptr;
    if (!m_chest) {
        ZVKLog::Error("Missing chest {0}", *chestId);
        return false;
    }
    m_chestId = *chestId;
    // Rolled for show only: what the purchase grants is rolled again when it is claimed.
    m_chest->CreateChestContents(EconomyTracking::Context::Debug, m_offer.get());
    m_combinedContent = m_chest->GetCombinedContent();
    if (const auto& definition = m_chest->Definition()) {
        for (const auto& rarity : m_chestRaritys) {
            if (rarity) {
                rarity->Initialise(*definition);
            }
        }
    }

    if (const auto key = m_product->Property("key"); key && m_titleText) {
        m_titleText->SetKey(*key);
    }
    if (m_chestText && m_chest->Definition()) {
        m_chestText->SetKey(
            "CHEST_NAME_FULL",
            {Vorlan::Localisation::Translate(LocalisationStrings::GetChestName(m_chest->Definition()->Type())),
             Vorlan::Localisation::Translate(
                 LocalisationStrings::GetChestMode(m_chest->Definition()->GetChestMode()))});
    }
    // Every timer widget is set on each call, shown or hidden, so an item that goes from a timed
    // offer to an endless one does not keep an old countdown on screen.
    const bool timed = Ends(m_offer.get());
    UIExtensions::SetVisible(m_timerParent.Get(), timed);
    UIExtensions::SetVisible(m_timerText.Get(), timed);
    UIExtensions::SetVisible(m_additionalTimerText.Get(), timed);
    // Writes the time at once, so the timer does not show old text until the next OnUpdate.
    if (timed) {
        ShowTime(m_offer->SecondsRemaining());
    }

    // A reference into m_combinedContent, and the reward found further down points into one of its
    // lists. The member must therefore not be replaced before the character populator has been
    // filled.
    const RewardContent& content = *m_combinedContent;
    ShowCurrency(m_premiumCurrencyBonus.Get(), m_premiumText.Get(), m_premiumTextOnlyText.Get(),
                 content.PremiumCurrency, "<img=premium/>");
    // Keys and poison have no text that combines icon and number, so null is passed for it and the
    // icon goes unused.
    ShowCurrency(m_keysCurrencyBonus.Get(), nullptr, m_keysTextOnlyText.Get(), content.RaidKeysCurrency, "");
    ShowCurrency(m_poisonCurrencyBonus.Get(), nullptr, m_poisonTextOnlyText.Get(), content.PoisonCurrency, "");
    ShowCurrency(m_softCurrencyBonus.Get(), m_softText.Get(), m_softTextOnlyText.Get(), content.SoftCurrency,
                 "<img=soft/>");

    if (m_characterPopulator) {
        // With an event, the featured reward is the one whose type and ID the event names: for a
        // Trap event only content.Traps is searched for RewardID. Without an offer, the first
        // character in the chest is featured. An offer without event data, an unlisted type or an
        // ID that is not in the rolled contents leaves this null, and the view is hidden.
        const CharacterReward* found = nullptr;
        if (m_offer && m_offer->EventData()) {
            const RewardContent::List* list = nullptr;
            switch (m_offer->EventData()->RewardType) {
            case LimitedTimeOfferType::Monster: list = &content.Characters; break;
            case LimitedTimeOfferType::Trap: list = &content.Traps; break;
            case LimitedTimeOfferType::SpellCard: list = &content.Spells; break;
            case LimitedTimeOfferType::Pet: list = &content.Pets; break;
            default: break;
            }
            // Searched in place: a reward found in a copy of the list would be gone once the search ends.
            if (list) {
                for (const CharacterReward& reward : *list) {
                    if (reward.ID == m_offer->EventData()->RewardID) {
                        found = &reward;
                        break;
                    }
                }
            }
        } else if (!m_offer && !content.Characters.empty()) {
            found = &content.Characters.front();
        }
        if (found) {
            UIExtensions::SetVisible(m_characterPopulator.Get(), true);
            m_characterPopulator->Populate(*found, m_offer.get());
        } else {
            ZVKLog::Info("Could not find character property in this reward");
            UIExtensions::SetVisible(m_characterPopulator.Get(), false);
        }
    }
    m_costText.PopulateText(m_product.get(), m_offer && m_offer->BundleName() ? *m_offer->BundleName() : "");
    if (!m_offer) {
        m_costText.PopulateText(m_product.get(), nullptr);
    }
    // Comes after PopulateText, so that when offline the spinners are switched off last.
    RefreshOnlineState();
    return true;
}

// An amount of zero or less hides the widget and leaves its texts as they were, which does not
// show because they are rewritten before a positive amount appears. Either text may be null, and
// the one with the icon gets the same number as the plain one.
void Item::ShowCurrency(engine::Node* widget, Vorlan::SmartText* text, Vorlan::SmartText* textOnly, double amount,
                        std::string_view icon) {
    UIExtensions::SetVisible(widget, amount > 0);
    if (amount <= 0) {
        return;
    }
    const std::string number = NumberFormatter::CurrencyToString(amount, 0, true);
    if (text) {
        text->SetText(Format("{0}{1}", icon, number));
    }
    if (textOnly) {
        textOnly->SetText(number);
    }
}

// The connection is read only when Populate runs, so a change while the item is on screen does not
// swap the buttons until it is filled again. Without an online manager the item counts as offline.
void Item::RefreshOnlineState() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const bool connected = online && online->IsTessixConnected();
    UIExtensions::SetVisible(m_onlineBtn.Get(), connected);
    if (m_offlineBtn) {
        UIExtensions::SetVisible(m_offlineBtn.Get(), !connected);
        if (!connected) {
            m_costText.EnableSpinners(false);
        }
    }
}

void Item::ShowTime(double seconds) {
    // Clamped before the cast, because converting a double outside the range of int is undefined
    // behaviour. An offer past its end gives 0, not a negative time, and 59.9 becomes 59.
    const int whole = static_cast<int>(std::floor(std::clamp(seconds, 0.0, double(std::numeric_limits<int>::max()))));
    // OnUpdate calls this repeatedly, but the texts change only with the whole second: 90.7 and
    // then 90.2 both give 90, and the second call stops here.
    if (whole == m_prevSecondsRemaining) {
        return;
    }
    m_prevSecondsRemaining = whole;
    const std::string text = TimeFormatter::TimeToString(static_cast<double>(whole), 0);
    if (m_timerText) {
        m_timerText->SetText(text);
    }
    if (m_additionalTimerText) {
        // This text keeps its localised phrase and takes the time as a parameter, while
        // m_timerText shows the bare time.
        m_additionalTimerText->SetParameters({text});
    }
}

void Item::OnUpdate() {
    if (Ends(m_offer.get())) {
        ShowTime(m_offer->SecondsRemaining());
    }
}

void Item::Purchase(Origin origin) {
    if (!m_store || !m_product) {
        return;
    }
    const std::string previousUI = origin == Origin::none ? "" : std::string(ToString(origin));
    // A product without an offer needs none of the checks below, and it passes neither a chest nor
    // a bundle name.
    if (!m_offer) {
        m_store->PurchaseProductWithChest(m_product, nullptr, std::nullopt, previousUI, false);
        return;
    }
    // The offer shown may be stale: bought since, or replaced by a newer message. It is built again from the current
    // messages, and a changed offer is shown afresh rather than sold as it was.
    const auto offers = ManagerCollection::Get<LimitedTimeOfferManager>();
    const auto current = offers ? offers->GetOfferByEventID(m_offer->EventID()) : nullptr;
    // Expiry is tested here because the countdown merely stops at 0: OnUpdate neither hides the
    // item nor disables its button.
    if (!current || !current->BundleData() || current->IsExpired()) {
        ZVKLog::Warning("The offer of " + m_product->Identifier + " is no longer for sale");
        return;
    }
    // The same event can come back with another bundle or GUID. The item is then filled with the
    // current offer and nothing is bought; the player has to press again after seeing the new
    // terms.
    if (current->BundleName() != m_offer->BundleName() || current->GUID() != m_offer->GUID()) {
        Populate(m_product, m_store.Get(), current);
        return;
    }
    const auto chests = ManagerCollection::Get<ChestManager>();
    // Made anew from the id, since m_chest already holds the contents that were rolled for
    // display.
    std::shared_ptr<Chest> chest = chests && !m_chestId.empty() ? chests->MakeChest(m_chestId, false) : nullptr;
    if (!chest) {
        return;
    }
    // The chest carries the offer, so that the purchase knows its event and the chest may feature its collectable.
    chest->KeepOffer(m_offer);
    m_store->PurchaseProductWithChest(m_product, chest, m_offer->BundleName(), previousUI, false);
    // Sent after the purchase call returns, without looking at a result. Nothing is sent for an
    // offer without event data or when its collectable is not found.
    const auto& event = m_offer->EventData();
    if (const auto collectable =
            event ? ICollectableUtils::GetCollectable(event->RewardType, event->RewardID) : nullptr) {
        Tracking::SendFunnelEvent(FunnelData::FunnelType::LTEAcquire, collectable->CalculateTotalDuplicatesAcquired(),
                                  0, collectable->Id(), m_offer->GetTrackingFunnelVersionOverride());
    }
}

void Item::OnClose() {
    if (m_characterPopulator) {
        m_characterPopulator->OnClose();
    }
}

} // namespace vusk::game
