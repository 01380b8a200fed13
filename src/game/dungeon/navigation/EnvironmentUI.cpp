/*
 * Decides, each time the shown location changes, whether it is covered by the buying panel, by the
 * sign, or by nothing, and parks or frees the view to match. RefreshLocationUI does all of this
 * from the present state of the managers, so it can be called at any time, and buying ends in it
 * too. m_wasInLockedLocation remembers between calls that a scroll position is stored and still to
 * be given back. Apart from that, scroll events from the dungeon's scroll view are used to close
 * the defender choice, which is looked up only when it is asked for.
 */
#include "game/dungeon/navigation/EnvironmentUI.h"

#include "base/Format.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/StartingUnits.h"
#include "game/dungeon/CameraScroll.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/navigation/EnvironmentUnlockableUI.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorGroupDefinition.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseText.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

void EnvironmentUI::Describe(engine::Type<EnvironmentUI>& type) {
    type.Field("purchasableContainer", &EnvironmentUI::m_purchasableContainer)
        .Field("notPurchasableContainer", &EnvironmentUI::m_notPurchasableContainer)
        .Field("descriptionText", &EnvironmentUI::m_descriptionText)
        .Field("unlockAllRoomsText", &EnvironmentUI::m_unlockAllRoomsText)
        .Field("defenderSelectTemplate", &EnvironmentUI::m_defenderSelectTemplate)
        .Field("defenderSelect", &EnvironmentUI::m_defenderSelect)
        .Action("BuyLocation", &EnvironmentUI::BuyLocation);
}

void EnvironmentUI::Initialise() {
    // The flag is set and its old value tested in one step, so a second call adds no handler
    // twice. Shutdown clears it the same way, after which Initialise can subscribe again.
    if (std::exchange(m_isSubscribed, true)) {
        return;
    }
    if (const auto environments = EnvironmentManager::Instance()) {
        environments->OnEnvironmentIndexChanged.Add(this, &EnvironmentUI::OnEnvironmentChanged);
        m_scrollRect = environments->ScrollRect();
        if (m_scrollRect) {
            m_scrollRect->OnValueChanged.Add(this, &EnvironmentUI::OnScrollChanged);
        }
    }
    // The dungeon has shown its first location before this starts.
    RefreshLocationUI();
}

void EnvironmentUI::Shutdown() {
    if (!std::exchange(m_isSubscribed, false)) {
        return;
    }
    if (const auto environments = EnvironmentManager::Instance()) {
        environments->OnEnvironmentIndexChanged.Remove(this, &EnvironmentUI::OnEnvironmentChanged);
    }
    // The scroll view is kept from Initialise rather than asked for again, so its handler is
    // removed even when the environment manager has already gone.
    if (m_scrollRect) {
        m_scrollRect->OnValueChanged.Remove(this, &EnvironmentUI::OnScrollChanged);
    }
}

void EnvironmentUI::OnEnvironmentChanged() {
    RefreshLocationUI();
}

// Does nothing in a scene without a CameraScroll.
void EnvironmentUI::SetScrollingEnabled(bool enabled) {
    if (const auto scroll = CameraScroll::Instance()) {
        enabled ? scroll->EnableScrolling() : scroll->DisableScrolling();
    }
}

void EnvironmentUI::RefreshLocationUI() {
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    const auto environments = EnvironmentManager::Instance();
    const CurrencyGeneratorGroup* shown = EnvironmentManager::CurrencyGeneratorList();
    // Without a shown location or either manager the panels and the scrolling stay as they were.
    if (!generators || !environments || !shown) {
        return;
    }
    const int unlocked = generators->GeneratorGroupsUnlocked();
    // Indices start at 0 and unlocked is a count: with 2 unlocked, locations 0 and 1 are bought
    // and 2 is the first that is not. In a dungeon that is not the player's own nothing is
    // covered, whatever the index, and the code below frees the view.
    if (EnvironmentManager::IsInOwnDungeon() && shown->Index() >= unlocked) {
        if (m_unlockAllRoomsText) {
            // The sign names the location before the shown one; the lower bound keeps the key
            // valid for location 0.
            const int previous = std::max(shown->Index() - 1, 0);
            m_unlockAllRoomsText->SetParameters(
                {Vorlan::Localisation::Translate(Format("LOCATION_{0}_NAME", previous))});
        }
        // For sale only when it directly follows the last bought location and that one has all its
        // generators. With 2 unlocked, location 2 is offered once group 1 is fully purchased,
        // while location 3 gets the sign in any case. The test for more than 0 comes before the
        // call so that it is never asked about group -1.
        const bool isNext =
            shown->Index() == unlocked && unlocked > 0 && generators->IsGeneratorsInGroupPurchased(unlocked - 1);
        if (isNext) {
            if (m_descriptionText) {
                m_descriptionText->SetKey(Format("LOCATION_{0}_DESCRIPTION", shown->Index()));
            }
            UIExtensions::Hide(m_notPurchasableContainer);
            UIExtensions::Show(m_purchasableContainer);
            if (m_purchasableContainer) {
                m_purchasableContainer->SetGroup(*shown);
            }
        } else {
            UIExtensions::Hide(m_purchasableContainer);
            UIExtensions::Show(m_notPurchasableContainer);
        }
        // Stored only on the way in from a bought location. Going on from one locked location to
        // another keeps the first position, since by then the view is at the entrance and storing
        // again would lose the place to return to. It must also come before the jump below, which
        // moves the view.
        if (!std::exchange(m_wasInLockedLocation, true)) {
            environments->StorePosition();
        }
        environments->JumpToRoom(-1);
        SetScrollingEnabled(false);
        return;
    }
    // Gives the position back once, on the first refresh that finds a bought location after a
    // locked one; later refreshes leave the player's scrolling alone.
    if (std::exchange(m_wasInLockedLocation, false)) {
        environments->RestorePosition();
    }
    UIExtensions::Hide(m_purchasableContainer);
    UIExtensions::Hide(m_notPurchasableContainer);
    SetScrollingEnabled(true);
}

// Takes the price, opens the location, unlocks its starting units and buys one of its first
// generator, so that the new location does not begin empty. Nothing is spent or changed when the
// location, its definition or the profile is absent.
void EnvironmentUI::BuyLocation() {
    CurrencyGeneratorGroup* shown = EnvironmentManager::CurrencyGeneratorList();
    const auto profile = Profile::Instance();
    if (!shown || !shown->Definition() || !profile) {
        return;
    }
    const double price = shown->Definition()->BasePrice();
    Wallet& gold = profile->GetWallet(Currency::SoftCurrency);
    const auto sounds = ManagerCollection::Get<SoundManager>();
    // The button can be pressed without enough gold, so the wallet is asked here before Spend;
    // this branch leaves with the purchase untouched.
    if (!gold.CanAfford(price)) {
        if (const auto scenes = SceneTransitionManager::Instance()) {
            scenes->ShowPopup(PopupType::NotEnoughGold);
        }
        if (sounds) {
            sounds->PlaySoundType(SFXAudioKey::UI_Button_Generic);
        }
        return;
    }
    gold.Spend(price, EconomyTracking::Context::Location_Unlock);
    shown->Purchase();
    UnlockStartingUnits(shown->Index());
    if (CurrencyGenerator* first = shown->GetGenerator(0)) {
        first->Purchase(1);
    }
    if (sounds) {
        sounds->PlaySoundType(SFXAudioKey::UI_Button_BuyNewRoom);
    }
    // The view stays at the entrance of the new location rather than return to where it was before.
    m_wasInLockedLocation = false;
    // With the flag cleared, a refresh that finds the location unlocked hides the panel and turns
    // scrolling on without restoring a position.
    RefreshLocationUI();
}

DefenderSelection* EnvironmentUI::DefenderSelect() {
    // The rooms open the choice through the popup stack; the one on top is the one to watch.
    if (!m_defenderSelect) {
        if (const auto scenes = SceneTransitionManager::Instance()) {
            // The cast gives null when another kind of popup is on top, and the lookup is then
            // made again at the next call. A panel once found is kept until it goes.
            m_defenderSelect = dynamic_cast<DefenderSelection*>(scenes->CurrentPopup());
        }
    }
    return m_defenderSelect.Get();
}

DefenderSelection::DefenderState EnvironmentUI::ActiveDefenderState() {
    const DefenderSelection* panel = DefenderSelect();
    return panel ? panel->State() : DefenderSelection::DefenderState::Hidden;
}

bool EnvironmentUI::IsShowing() {
    return ActiveDefenderState() != DefenderSelection::DefenderState::Hidden;
}

void EnvironmentUI::HideDefenderSelect() {
    if (IsShowing()) {
        // IsShowing has just looked the panel up and is true only when there is one, so
        // m_defenderSelect is set here.
        m_defenderSelect->Close();
    }
}

void EnvironmentUI::OnScrollChanged(engine::Vec2 value) {
    const auto environments = EnvironmentManager::Instance();
    // While the dungeon scrolls by itself to a room, the move must not close the choice.
    if ((environments && environments->IsLerping()) || !IsShowing()) {
        return;
    }
    // The scroll view reports a move a frame late, when the automatic scroll that brought the room into view has
    // already ended; only the player's own drag puts the choice away.
    if (!m_scrollRect || !m_scrollRect->Dragging()) {
        return;
    }
    if (std::abs(value.y - m_targetEnvironmentScrollY) > 0.05f) {
        HideDefenderSelect();
    }
}

// The new panel is handed to the caller and is not stored in m_defenderSelect.
DefenderSelection* EnvironmentUI::CreateDefenderSelect() {
    if (!m_defenderSelectTemplate) {
        return nullptr;
    }
    auto& panel = engine::Instantiate(*m_defenderSelectTemplate, &GetNode());
    if (auto* rect = panel.GetNode().GetComponent<engine::RectTransform>()) {
        // On a rectangle anchored to its parent's edges, a zero offset and zero size delta make it
        // exactly as large as the parent.
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
    }
    return &panel;
}

} // namespace vusk::game
