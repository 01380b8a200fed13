/*
 * Shows the keys left to find and the time left in the energy period. Refresh runs every frame and
 * on the manager's events, compares the manager's values with the last ones shown, and starts a
 * count when the number of keys has changed. OnUpdate then advances that count, and ShowKeysValue
 * draws it and reports the final value back to the manager.
 */
#include "game/economy/energy/views/EnergyDisplay.h"

#include "engine/Time.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/LocaliseTextExtensions.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {

void EnergyDisplay::Describe(engine::Type<EnergyDisplay>& type) {
    type.Field("timerText", &EnergyDisplay::m_timerText)
        .Field("timerContainer", &EnergyDisplay::m_timerContainer)
        .Field("keysTitleText", &EnergyDisplay::m_keysTitleText)
        .Field("keysQuantityText", &EnergyDisplay::m_keysQuantityText)
        .Field("ctaButton", &EnergyDisplay::m_ctaButton)
        .Field("nonCtaButton", &EnergyDisplay::m_nonCtaButton);
}

void EnergyDisplay::OnCreate() {
    m_energyManager = ManagerCollection::Get<EnergyManager>();
    Refresh();
}

void EnergyDisplay::OnEnable() {
    // The manager is looked up in OnCreate; without one the display stays unsubscribed and Refresh
    // does nothing.
    if (m_energyManager) {
        m_energyManager->EnergyTimerExpired.Add(this, &EnergyDisplay::Refresh);
        m_energyManager->KeysChanged.Add(this, &EnergyDisplay::Refresh);
    }
}

void EnergyDisplay::OnDisable() {
    if (m_energyManager) {
        m_energyManager->EnergyTimerExpired.Remove(this, &EnergyDisplay::Refresh);
        m_energyManager->KeysChanged.Remove(this, &EnergyDisplay::Refresh);
    }
}

void EnergyDisplay::OnUpdate() {
    Refresh();
    if (m_progressTimeSeconds < LERP_SECONDS) {
        m_progressTimeSeconds += engine::Time::Delta();
        ShowKeysValue();
    }
}

void EnergyDisplay::Refresh() {
    if (!m_energyManager) {
        return;
    }
    EnergyManager& energy = *m_energyManager;
    // The title waits until the count has finished, so that it does not announce the end while
    // keys are still counting down.
    if (m_progressTimeSeconds >= LERP_SECONDS && m_keysTitleText) {
        Vorlan::LocaliseTextExtensions::SetText(*m_keysTitleText,
                                                energy.CanEarnMoreKeys() ? "PVP_KEYS_TO_FIND" : "PVP_KEYS_ALL_FOUND");
    }
    // The initial -1 differs from a normal value, so the first Refresh starts a count. It begins
    // at the last value the player saw counted out, which also shows keys earned while this
    // display was away.
    if (m_keysRemaining != energy.KeysRemaining()) {
        m_prevKeysRemaining = energy.KeysViewed();
        m_keysRemaining = energy.KeysRemaining();
        m_progressTimeSeconds = 0;
        ShowKeysValue();
    }
    if (m_secondsRemaining != energy.TimeRemaining()) {
        m_secondsRemaining = energy.TimeRemaining();
        if (m_timerText) {
            Vorlan::LocaliseTextExtensions::SetParams(*m_timerText, {TimeFormatter::TimeToString(m_secondsRemaining)});
        }
    }
    UIExtensions::SetVisible(m_timerContainer, energy.KeysEarned() >= 1 && m_secondsRemaining > 0);
}

void EnergyDisplay::ShowKeysValue() {
    const float progress = std::clamp(m_progressTimeSeconds / LERP_SECONDS, 0.0f, 1.0f);
    // Counting from 10 to 7, halfway gives 8.5 and shows 8. The value is whole, so exactly one of
    // the two buttons below is visible.
    const double shown = std::floor(m_prevKeysRemaining + (m_keysRemaining - m_prevKeysRemaining) * progress);
    UIExtensions::SetText(m_keysQuantityText.Get(), std::to_string(static_cast<int>(shown)));
    UIExtensions::SetVisible(m_ctaButton, shown > 0);
    UIExtensions::SetVisible(m_nonCtaButton, shown < 1);
    if (progress >= 1 && m_energyManager) {
        // Stored only at the end: a count cut short starts again from the old value next time.
        m_energyManager->SetKeysViewed(m_keysRemaining);
    }
}

} // namespace vusk::game
