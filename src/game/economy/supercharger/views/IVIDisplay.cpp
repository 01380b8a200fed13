/*
 * Keeps a small multiplier widget in step with the supercharger manager. RefreshIVIUI caches the
 * manager's two multiplier values and shows the look whose state matches; it runs on enable, when
 * the multiplier changes and when the IVIWheel area is updated. Between refreshes, OnUpdate
 * rewrites the countdown through the look cached there. The raw value chooses look, glow and
 * visibility, while the other value supplies the printed number.
 */
#include "game/economy/supercharger/views/IVIDisplay.h"

#include "engine/animation/Animator.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/supercharger/SuperChargerManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {

void IVIDisplay::IVIDisplayState::Describe(engine::Type<IVIDisplayState>& type) {
    type.Field("state", &IVIDisplayState::state)
        .Field("parent", &IVIDisplayState::parent)
        .Field("timerText", &IVIDisplayState::timerText)
        .Field("multiplierText", &IVIDisplayState::multiplierText);
}

void IVIDisplay::Describe(engine::Type<IVIDisplay>& type) {
    type.Field("content", &IVIDisplay::m_content)
        .Field("button", &IVIDisplay::m_button)
        .Field("multiplierAnimator", &IVIDisplay::m_multiplierAnimator)
        .Field("currencyTextAnimator", &IVIDisplay::m_currencyTextAnimator)
        .Field("iviStates", &IVIDisplay::m_iviStates)
        .Field("showWhen", &IVIDisplay::m_showWhen)
        .Action("OnSuperChargerClicked", &IVIDisplay::OnSuperChargerClicked);
}

void IVIDisplay::OnCreate() {
    m_superChargerManager = ManagerCollection::Get<SuperChargerManager>();
}

// Refreshes before listening, because changes made while the component was disabled were not
// heard.
void IVIDisplay::OnEnable() {
    RefreshIVIUI();
    if (m_superChargerManager) {
        m_superChargerManager->OnMultiplierChanged.Add(this, &IVIDisplay::RefreshIVIUI);
    }
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->OnGameAreaUpdated.Add(this, [this](const IGameAreaState& area) {
            if (area.GameArea() == GameAreas::IVIWheel) {
                RefreshIVIUI();
            }
        });
    }
}

void IVIDisplay::OnDisable() {
    if (m_superChargerManager) {
        m_superChargerManager->OnMultiplierChanged.Remove(this, &IVIDisplay::RefreshIVIUI);
    }
    // The area listener is a lambda that cannot be named again for removal, so everything
    // registered for this object is dropped.
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->OnGameAreaUpdated.RemoveAll(this);
    }
}

// Without an area manager the wheel counts as unlocked.
bool IVIDisplay::IsUnlocked() {
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    return !areas || areas->GetArea(GameAreas::IVIWheel).IsAvailable();
}

void IVIDisplay::Show(ShowWhen when) {
    m_showWhen = when;
    UpdateVisibility();
}

void IVIDisplay::OnSuperChargerClicked() {
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ShowOrHidePopup(PopupType::SuperCharger);
    }
}

// The wheel is not there at all until the tutorial has shown it.
void IVIDisplay::UpdateVisibility() {
    if (!IsUnlocked()) {
        UIExtensions::SetVisible(m_content, false);
        return;
    }
    // IfCTA shows the wheel at a raw value of 1 and hides it from 2 upwards. It reads the cached
    // value, so RefreshIVIUI must store the new one before it calls this method.
    switch (m_showWhen) {
    case ShowWhen::IfCTA: UIExtensions::SetVisible(m_content, m_displayedMultiplierRaw < 2); break;
    case ShowWhen::Always: UIExtensions::SetVisible(m_content, true); break;
    case ShowWhen::Never: UIExtensions::SetVisible(m_content, false); break;
    }
}

void IVIDisplay::RefreshIVIUI() {
    if (!m_superChargerManager || !IsUnlocked()) {
        UpdateVisibility();
        return;
    }
    m_displayedMultiplier = m_superChargerManager->MultiplierBonus();
    m_displayedMultiplierRaw = m_superChargerManager->RawMultiplierBonus();
    UpdateVisibility();
    // The raw value is compared with the enum's number. With raw 3 and a displayed value of 6, the
    // X3 look appears and its text begins with 6.
    for (const IVIDisplayState& look : m_iviStates) {
        if (static_cast<int>(look.state) != m_displayedMultiplierRaw) {
            UIExtensions::Hide(look.parent);
            continue;
        }
        // Points into m_iviStates for OnUpdate to use, so the list must not be resized while this
        // is held.
        m_currentState = &look;
        UIExtensions::Show(look.parent);
        if (m_multiplierAnimator) {
            m_multiplierAnimator->SetInteger("multiplier", m_displayedMultiplierRaw);
        }
        if (m_displayedMultiplier > 1) {
            WriteTime(look);
            UIExtensions::SetText(look.multiplierText.Get(), std::to_string(m_displayedMultiplier) + "<s=0.65>x</s>");
        }
    }
    SetGlow();
}

void IVIDisplay::WriteTime(const IVIDisplayState& look) {
    m_displayedTime = m_superChargerManager->MultiplierTimeRemaining();
    UIExtensions::SetText(look.timerText.Get(), TimeFormatter::TimeToString(m_displayedTime, 0));
}

void IVIDisplay::SetGlow() {
    if (m_currencyTextAnimator) {
        m_currencyTextAnimator->SetBool("SoftCurrencyFX", m_displayedMultiplierRaw > 3);
    }
}

void IVIDisplay::OnAnimationComplete(engine::Animator& /*animator*/, const engine::AnimatorStateInfo& stateInfo,
                                     int /*layerIndex*/) {
    if (stateInfo.name != "2x_charge_down" && stateInfo.name != "4x_charge_down") {
        return;
    }
    // After a charge-down animation only the first entry stays visible, so the order of the list
    // matters.
    for (std::size_t index = 0; index < m_iviStates.size(); ++index) {
        UIExtensions::SetVisible(m_iviStates[index].parent, index == 0);
    }
    SetGlow();
}

void IVIDisplay::OnUpdate() {
    if (m_displayedMultiplierRaw < 2 || !m_currentState || !m_currentState->timerText || !m_superChargerManager) {
        return;
    }
    // Rewrites the text only once the time has moved by more than 1. With 60 shown, 59.2 changes
    // nothing and 58.9 does. The absolute difference also catches a time that jumps up after an
    // extension.
    if (std::abs(m_superChargerManager->MultiplierTimeRemaining() - m_displayedTime) > 1) {
        WriteTime(*m_currentState);
    }
}

} // namespace vusk::game
