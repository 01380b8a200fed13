/*
 * Sells one configured chest for gems. OnCreate builds the chest from its id and fills the button,
 * the name and the rarity rows; a press opens the preview, and its purchase callback starts
 * PurchaseChest. That routine checks the cap, takes the gems, counts the purchase, saves and then
 * opens the chest, and the order of these steps matters.
 */
#include "game/rewards/chests/views/MonsterChest.h"

#include "engine/scene/Node.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/profile/Profile.h"
#include "game/rewards/chests/ChestCapManager.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/views/ChestInfoPopup.h"
#include "game/rewards/chests/views/MonsterChestRarity.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/loading/GenericErrorPopup.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

void MonsterChest::Describe(engine::Type<MonsterChest>& type) {
    type.Field("chestId", &MonsterChest::m_chestId)
        .Field("buyButton", &MonsterChest::m_buyButton)
        .Field("nameText", &MonsterChest::m_nameText)
        .Action("OnBuyButton", &MonsterChest::OnBuyButton);
}

namespace {

ChestCapManager* Cap() {
    return ManagerCollection::Get<ChestCapManager>().Get();
}

// A missing cap manager or a disabled cap counts as not reached, so buying is then unlimited as
// far as this class is concerned.
bool IsCapReached() {
    ChestCapManager* cap = Cap();
    return cap && cap->IsCapEnabled() && cap->IsCapped();
}

} // namespace

void MonsterChest::OnCreate() {
    m_chestRaritys = GetNode().GetComponentsInChildren<MonsterChestRarity>(engine::Search::All);
    const auto chests = ManagerCollection::Get<ChestManager>();
    // An id that yields no chest leaves m_chest null and the whole node switched off; the rest of
    // OnCreate relies on a valid chest.
    m_chest = chests ? chests->MakeChest(m_chestId) : nullptr;
    if (!m_chest) {
        Vorlan::ZVKLog::Warning("Chest specified for monster chest is invalid: " + m_chestId);
        GetNode().SetActive(false);
        return;
    }
    const ChestDefinition& definition = *m_chest->Definition();
    if (m_buyButton) {
        m_buyButton->SetState(IsCapReached() ? ButtonStates::Disabled : ButtonStates::Normal);
        m_buyButton->SetText(NumberFormatter::CurrencyToString(definition.PurchaseCost(), 0, true, false));
    }
    SetLocalisedText(m_nameText.Get(), LocalisationStrings::GetChestName(definition.Type()));
    for (MonsterChestRarity* row : m_chestRaritys) {
        row->Initialise(definition);
    }
}

void MonsterChest::OnBuyButton() {
    if (!m_chest) {
        return;
    }
    // The preview does not charge anything itself: the gems are spent in the routine that its
    // purchase callback starts.
    ChestInfoPopup::ShowPopup(
        *this, m_chest, ChestInfoDisplayType::PurchaseWithGems, [this] { StartRoutine(PurchaseChest()); }, nullptr,
        false);
}

// Dereferences m_chest at once, so it may run only after OnCreate has found a chest; OnBuyButton
// makes that check before it offers the preview.
engine::Routine MonsterChest::PurchaseChest() {
    const ChestType type = m_chest->Definition()->Type();
    // Tested before any gems are spent, so a refusal costs nothing. Only these three types are
    // refused here; other types go on to the payment even when the cap is reached.
    if (IsCapReached() && (type == ChestType::Mega || type == ChestType::Hyper || type == ChestType::Ultra)) {
        co_await ShowError("ERROR_PURCHASING_TITLE", "ERROR_CHESTS_CAPPED");
        co_return;
    }
    const auto profile = Profile::Instance();
    // Spend is both the test and the payment, and it runs only if there is a profile. A missing
    // profile ends in the same popup as a lack of gems.
    if (!profile ||
        !profile->GetWallet(Currency::PremiumCurrency)
             .Spend(m_chest->Definition()->PurchaseCost(), EconomyTracking::Context::Collection_Chest_Purchase)) {
        ManagerCollection::Get<SceneTransitionManager>()->ShowPopup(PopupType::NotEnoughGems);
        co_return;
    }
    PlaySound(SFXAudioKey::UI_Button_RoomPurchase50X);
    // Counted as it is paid for, so that the count holds even if the collection closes during the opening.
    if (ChestCapManager* cap = Cap(); cap && cap->IsCapEnabled()) {
        cap->IncrementCounter();
    }
    // The chest's owed contents are stored as soon as it is prepared; the gems must be gone by then.
    profile->ProcessSaveQueueNow(false, false);
    if (const auto flow = ManagerCollection::Get<ChestRewardManager>()) {
        // Waits for the whole opening, so the collection is marked as seen only after the chest's
        // contents have been handled.
        co_await flow->ObtainChestRoutine(m_chest, EconomyTracking::Context::Collection_Chest_Purchase, nullptr, false);
    }
    if (const auto monsters = ManagerCollection::Get<CharacterManager>()) {
        monsters->MarkAllSeenInCollection();
    }
    if (m_buyButton) {
        // Worked out afresh, because the purchase just counted may have been the last one the cap
        // allows.
        m_buyButton->SetState(IsCapReached() ? ButtonStates::Disabled : ButtonStates::Normal);
    }
}

// The keys are taken by value so that the coroutine owns them while it waits for the popup to
// load; references could outlive the caller's strings.
engine::Routine MonsterChest::ShowError(std::string titleKey, std::string messageKey) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(PopupType::ErrorMessage, loaded);
    // If the load gives no popup, or one of another type, the routine just ends. Otherwise it
    // finishes when the player closes the message, which holds the caller until then.
    if (auto* popup = dynamic_cast<GenericErrorPopup*>(loaded.Get())) {
        popup->Populate(titleKey, messageKey, GenericErrorPopup::Options::Continue);
        co_await popup->WaitForClose();
    }
}

} // namespace vusk::game
