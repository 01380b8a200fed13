/*
 * Loads the chest popup, fills it from the chest's definition and the reward that the definition
 * names, and hands a press of the buy button back to the caller. ShowPopup starts a routine that
 * loads the scene, stores the callback, display type and collectable, and only then calls
 * Populate, which reads the last two. Populate closes the popup if no reward can be found. A
 * purchase runs on the scene manager, one step after the popup has been told to close.
 */
#include "game/rewards/chests/views/ChestInfoPopup.h"

#include "base/Format.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/views/CollectablePopulator.h"
#include "game/profile/Profile.h"
#include "game/rewards/chests/ChestCapManager.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestVisualsDatabase.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/rewards/chests/views/ChestImagePopulator.h"
#include "game/rewards/chests/views/MonsterChestRarity.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/bars/BasicTopBar.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

void ChestInfoPopup::Describe(engine::Type<ChestInfoPopup>& type) {
    using P = ChestInfoPopup;
    type.Base<Popup>()
        .Field("topBar", &P::m_topBar)
        .Field("gemButton", &P::m_gemButton)
        .Field("keyButton", &P::m_keyButton)
        .Field("chestImage", &P::m_chestImage)
        .Field("nameText", &P::m_nameText)
        .Field("monsterIcon", &P::m_monsterIcon)
        .Field("spellCardIcon", &P::m_spellCardIcon)
        .Field("trapIcon", &P::m_trapIcon)
        .Field("goldAndGemsText", &P::m_goldAndGemsText)
        .Field("collectableCard", &P::m_collectableCard)
        .Field("rarities", &P::m_rarities)
        .Field("purchaseLimitMarker", &P::m_purchaseLimitMarker)
        .Field("specialRelicMarker", &P::m_specialRelicMarker)
        .Action("PurchasedPressed", &P::_PurchasedPressed);
}

void ChestInfoPopup::ShowPopup(engine::Component& runner, std::shared_ptr<Chest> chest,
                               ChestInfoDisplayType displayType, PurchasedCallback purchasedCallback,
                               std::shared_ptr<ICollectable> collectable, bool useSpecialEvent) {
    runner.StartRoutine(ShowRoutine(std::move(chest), displayType, std::move(purchasedCallback), std::move(collectable),
                                    useSpecialEvent));
}

// The parameters are taken by value because the routine goes on after ShowPopup has returned;
// references to the caller's arguments could dangle across the waits.
engine::Routine ChestInfoPopup::ShowRoutine(std::shared_ptr<Chest> chest, ChestInfoDisplayType displayType,
                                            PurchasedCallback purchasedCallback,
                                            std::shared_ptr<ICollectable> collectable, bool useSpecialEvent) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(useSpecialEvent ? PopupType::EventChestInfo : PopupType::ChestInfo, loaded);
    // The cast gives null both when nothing was loaded and when the loaded popup is of another
    // class, so one test covers both.
    auto* popup = dynamic_cast<ChestInfoPopup*>(loaded.Get());
    if (!popup) {
        co_return;
    }
    scenes->SetUIState(PopupType::GemsToGold);
    if (purchasedCallback) {
        popup->m_purchasedCallback = std::move(purchasedCallback);
    }
    // Populate reads the display type to choose the buttons and the collectable to fill the card,
    // so both must be stored before it runs.
    popup->m_displayType = displayType;
    popup->m_collectable = std::move(collectable);
    popup->Populate(std::move(chest));
    co_await popup->WaitForClose();
}

void ChestInfoPopup::OnCreate() {
    Popup::OnCreate();
    PlaySound(SFXAudioKey::UI_Generic_PopupOpen);
}

void ChestInfoPopup::OnDestroy() {
    PlaySound(SFXAudioKey::UI_Generic_PopupOpen);
    Popup::OnDestroy();
}

namespace {

// False when there is no cap manager or the cap is switched off. The cap itself counts as reached:
// with a cap of 5, four purchases give false and the fifth gives true.
bool IsCapReached() {
    const auto cap = ManagerCollection::Get<ChestCapManager>();
    return cap && cap->IsCapEnabled() && cap->ChestsPurchased() >= cap->ChestCap();
}

} // namespace

void ChestInfoPopup::Populate(std::shared_ptr<Chest> chest) {
    m_chest = std::move(chest);
    const auto rewards = ManagerCollection::Get<RewardManager>();
    const auto& definition = m_chest ? m_chest->Definition() : nullptr;
    // A reward is found only through a definition, so passing the test below also proves that the
    // definition is not null, and the rest of the method dereferences it freely.
    const auto reward = definition && rewards ? rewards->FindReward(definition->RewardID()) : nullptr;
    if (!reward) {
        Vorlan::ZVKLog::Warning("Chest specified for monster chest is invalid");
        Close();
        return;
    }
    if (m_chestImage) {
        m_chestImage->SetChest(definition->Type());
    }
    SetText(m_nameText.Get(), LocalisationStrings::GetFullChestName(definition->Type(), definition->GetChestMode()));
    if (const auto chests = ManagerCollection::Get<ChestManager>(); chests && m_nameText) {
        m_nameText->SetColor(chests->Visuals().GetColourForChestType(definition->Type()));
    }
    // Each icon depends on the guaranteed minimum, so a kind that the reward may bring but does
    // not promise stays hidden.
    SetVisible(m_monsterIcon, reward->MinimumMonsterCollectableRewards() > 0);
    SetVisible(m_spellCardIcon, reward->MinimumSpellCardCollectableRewards() > 0);
    SetVisible(m_trapIcon, reward->MinimumTrapCollectableRewards() > 0);

    const bool gems = reward->PremiumCurrencyMin() >= 1;
    // Gold may be promised as a flat amount or as minutes, and either is enough. A reward with no
    // gems, no flat gold and a minimum of 30 minutes gives gold without gems, and so the text
    // POPUP_GOLD.
    const bool gold = reward->SoftCurrencyMin() > 0 || reward->SoftCurrencyMinutesMin() > 0;
    SetVisible(m_goldAndGemsText, gems || gold);
    if (gems || gold) {
        SetLocalisedText(m_goldAndGemsText.Get(), gems && gold ? "POPUP_GOLD_AND_GEMS"
                                                  : gold       ? "POPUP_GOLD"
                                                               : "POPUP_GEMS");
    }
    for (const auto& row : m_rarities) {
        if (row) {
            row->Initialise(*definition);
        }
    }
    // Hidden first because only the gem branch below turns it on again; the information display
    // and key purchases leave it hidden.
    Hide(m_purchaseLimitMarker);

    if (m_displayType == ChestInfoDisplayType::InfoOnly) {
        Hide(m_gemButton);
        Hide(m_keyButton);
    } else if (const auto profile = Profile::Instance()) {
        const double price = definition->PurchaseCost();
        const std::string priceText = NumberFormatter::ToStringStandard(price);
        // The chest's own currency decides the button, whatever the display asked for.
        if (definition->PurchaseCurrency() == Currency::RaidKeyCurrency && m_keyButton) {
            m_keyButton->SetText(Format("{0} {1}", "<img=attack_key/>", priceText));
            // An unaffordable price gives the normal look rather than the disabled one, so the
            // callback still gets the press and can deal with the shortfall.
            m_keyButton->SetState(profile->GetWallet(Currency::RaidKeyCurrency).CanAfford(price)
                                      ? ButtonStates::CTA
                                      : ButtonStates::Normal);
            Show(m_keyButton);
            Hide(m_gemButton);
        } else if (definition->PurchaseCurrency() == Currency::PremiumCurrency && m_gemButton) {
            const auto cap = ManagerCollection::Get<ChestCapManager>();
            // The marker shows whenever a cap is in force, even if it has not been reached yet.
            SetVisible(m_purchaseLimitMarker, cap && cap->IsCapEnabled());
            m_gemButton->SetText(Format("{0} {1}", "<img=premium/>", priceText));
            // The cap is tested before the wallet. With a price of 100 and 500 gems the button is
            // a call to action, but once the cap is reached it is disabled whatever the balance.
            m_gemButton->SetState(IsCapReached() ? ButtonStates::Disabled
                                  : profile->GetWallet(Currency::PremiumCurrency).CanAfford(price)
                                      ? ButtonStates::CTA
                                      : ButtonStates::Normal);
            Show(m_gemButton);
            Hide(m_keyButton);
        }
    }
    if (m_collectableCard) {
        SetVisible(m_collectableCard, m_collectable != nullptr);
        if (m_collectable) {
            m_collectableCard->Populate(m_collectable);
        }
    }
    SetVisible(m_specialRelicMarker, definition->Type() != ChestType::EventTier1);
    if (m_topBar) {
        m_topBar->Initialize(*this);
    }
}

void ChestInfoPopup::_PurchasedPressed() {
    // A press counts only while the popup is open and has both a chest and a callback; a popup
    // shown without a callback ignores it.
    if (!m_chest || !m_purchasedCallback || !IsOpen()) {
        return;
    }
    Close();
    // A routine of this popup would end with it, so the callback waits on the manager that outlives it.
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->StartRoutine(PurchaseAfterClosing(m_purchasedCallback));
    }
}

// Static, with its own copy of the callback, so nothing here touches the popup, which may be gone
// when the wait ends. The wait to the end of the frame puts the callback after the Close call that
// precedes it.
engine::Routine ChestInfoPopup::PurchaseAfterClosing(PurchasedCallback callback) {
    co_await engine::EndOfFrame();
    callback();
}

} // namespace vusk::game
