/*
 * Tells the player that gems are short and leads on to the gem section of the store. ShowRoutine
 * loads the popup, gives it the analytics context and waits for it to close, while Store closes it
 * and starts the store's own routine. The impression name, category and subcategory travel along,
 * so the store can be traced back to what opened the popup.
 */
#include "game/store/NotEnoughGemsPopup.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/store/StorePopup.h"
#include "game/ui/SceneTransitionManager.h"

namespace vusk::game {

void NotEnoughGemsPopup::Describe(engine::Type<NotEnoughGemsPopup>& type) {
    type.Base<Popup>().Action("Store", &NotEnoughGemsPopup::Store);
}

void NotEnoughGemsPopup::Store() {
    if (HasContext()) {
        CTAAnalyticGenerator::GenerateCTAAnalyticEvent(m_impressionName, CTAAnalyticGenerator::CountType::Conversion,
                                                       m_category, m_subcategory);
    }
    PurchaseManager::SetQueueScoreState(PurchaseManager::StorePosition::Gems);
    CloseNow();
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        // Started on the scene manager and not on this popup, which has just been closed and
        // should not carry the store's routine.
        scenes->StartRoutine(StorePopup::ShowRoutine(m_impressionName + "_Store", m_category, m_subcategory));
    }
}

// The strings are taken by value, as references could dangle while the routine waits for the load.
engine::Routine NotEnoughGemsPopup::ShowRoutine(std::string impressionName, CTACategory category,
                                                std::string subcategory) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(PopupType::NotEnoughGems, loaded);
    auto* popup = dynamic_cast<NotEnoughGemsPopup*>(loaded.Get());
    if (!popup) {
        co_return;
    }
    popup->m_impressionName = std::move(impressionName);
    popup->m_category = category;
    popup->m_subcategory = std::move(subcategory);
    // Must follow the three assignments, because the impression event is built from them.
    popup->Populate();
    co_await popup->WaitForClose();
}

void NotEnoughGemsPopup::Populate() {
    if (HasContext()) {
        CTAAnalyticGenerator::GenerateCTAAnalyticEvent(m_impressionName, CTAAnalyticGenerator::CountType::Impression,
                                                       m_category, m_subcategory);
    }
}

// The sound goes with every opening, also by type alone, where nobody fills the popup.
void NotEnoughGemsPopup::OnPopupLoaded() {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
}

} // namespace vusk::game
