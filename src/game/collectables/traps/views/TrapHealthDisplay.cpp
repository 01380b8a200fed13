/*
 * Draws a trap's charges by polling: OnUpdate reads the trap each frame, so no events are needed.
 * Owned traps go through UpdateHealth and others through UpdatePreviewHealth, and both end in
 * SetRechargeCooldown for the dial. SetTrap chooses between the live maximum and one frozen at
 * that moment, which UpdateHealth then uses for text, bars and the refill offer.
 */
#include "game/collectables/traps/views/TrapHealthDisplay.h"

#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {

void TrapHealthDisplay::Describe(engine::Type<TrapHealthDisplay>& type) {
    using V = TrapHealthDisplay;
    type.Field("health", &V::m_health)
        .Field("greenHealthBar", &V::m_greenHealthBar)
        .Field("redHealthBar", &V::m_redHealthBar)
        .Field("reviveContainer", &V::m_reviveContainer)
        .Field("infinitySign", &V::m_infinitySign)
        .Field("reviveTimeText", &V::m_reviveTimeText)
        .Field("reviveCostButton", &V::m_reviveCostButton)
        .Field("redCogIcon", &V::m_redCogIcon)
        .Field("animator", &V::m_animator)
        .Field("chargesIcon", &V::m_chargesIcon)
        .Action("PurchaseRevive", &V::PurchaseRevive);
}

void TrapHealthDisplay::SetTrap(std::shared_ptr<Trap> trap, bool cacheMaxHealth) {
    m_trap = std::move(trap);
    m_cachingMaxHP = cacheMaxHealth;
    // The maximum is frozen at this call, so giving the same trap again with true is what takes
    // over a new one.
    if (m_trap && cacheMaxHealth) {
        m_cachedMaxHealth = m_trap->MaxCharges();
    }
    UpdateHealth();
}

void TrapHealthDisplay::OnUpdate() {
    if (!m_trap) {
        return;
    }
    if (m_trap->IsOwned()) {
        UpdateHealth();
    } else {
        UpdatePreviewHealth();
    }
}

void TrapHealthDisplay::UpdateHealth() {
    if (!m_trap) {
        return;
    }
    int charges = m_trap->Charges();
    int maximum = m_trap->MaxCharges();
    // The live values are kept before any capping below, and before SetRechargeCooldown, which
    // compares them to see whether the trap is full.
    m_currentCharges = charges;
    m_maxCharges = maximum;
    if (maximum != 0) {
        UIExtensions::Hide(m_infinitySign);
        // With a frozen maximum of 3 and a trap that now holds 5 of 5, this shows 3 of 3 and a
        // full green bar. Capping the charges as well keeps the share from passing 1.
        if (m_cachingMaxHP) {
            charges = std::min(charges, m_cachedMaxHealth);
            maximum = m_cachedMaxHealth;
        }
        UIExtensions::Show(m_health);
        UIExtensions::SetText(m_health.Get(), NumberFormatter::CurrencyToString(charges, 0, true, false));
        // Charges of 2 out of 4 give 0.5 and the red bar; 4 out of 4 give 1 and the green one.
        const float share = maximum > 0 ? static_cast<float>(charges) / static_cast<float>(maximum) : 1;
        const bool short_ = share < 1;
        UIExtensions::SetVisible(m_greenHealthBar, !short_);
        UIExtensions::SetVisible(m_redHealthBar, short_);
        if (m_greenHealthBar) {
            m_greenHealthBar->SetFillAmount(share);
        }
        if (m_redHealthBar) {
            m_redHealthBar->SetFillAmount(share);
        }
        UIExtensions::SetVisible(m_redCogIcon, charges == 0);
        SetRechargeCooldown(m_trap->CalculateRechargeAmount());
    } else {
        UIExtensions::Hide(m_health);
        UIExtensions::Show(m_greenHealthBar);
        if (m_greenHealthBar) {
            m_greenHealthBar->SetFillAmount(1);
        }
        UIExtensions::Hide(m_redHealthBar);
        UIExtensions::Show(m_infinitySign);
        UIExtensions::Hide(m_redCogIcon);
        SetRechargeCooldown(0);
    }
    if (m_reviveContainer) {
        // This uses the capped numbers: 4 live charges of 5 under a frozen maximum of 3 compare as
        // 3 and 3, so no refill is offered. For a trap without charges the maximum is 0, and 0
        // charges are not below it.
        const bool offer = charges < maximum && !m_trap->IsBusy();
        UIExtensions::SetVisible(m_reviveContainer, offer);
        if (offer) {
            UIExtensions::SetText(m_reviveTimeText.Get(),
                                  TimeFormatter::TimeToString(m_trap->CalculateRemainingSecondsToFullyRecharge(), 0));
            if (m_reviveCostButton) {
                m_reviveCostButton->SetSpecifiedText(std::to_string(m_trap->CalculateTotalRechargePrice()));
            }
        }
    }
}

void TrapHealthDisplay::UpdatePreviewHealth() {
    if (!m_trap) {
        return;
    }
    // A trap not owned is drawn as full at its maximum, whatever charges it holds, and with no
    // refill offer.
    const int maximum = m_trap->MaxCharges();
    UIExtensions::Show(m_greenHealthBar);
    if (m_greenHealthBar) {
        m_greenHealthBar->SetFillAmount(1);
    }
    UIExtensions::Hide(m_redHealthBar);
    UIExtensions::SetVisible(m_infinitySign, maximum == 0);
    UIExtensions::SetVisible(m_health, maximum != 0);
    if (maximum != 0) {
        UIExtensions::SetText(m_health.Get(), NumberFormatter::CurrencyToString(maximum, 0, true, false));
    }
    UIExtensions::Hide(m_redCogIcon);
    SetRechargeCooldown(0);
    UIExtensions::Hide(m_reviveContainer);
}

void TrapHealthDisplay::SetRechargeCooldown(float value) {
    // This runs each frame, so an unchanged value must stop here; otherwise a dial resting at 1
    // would set the trigger below again and again. The starting value of -1 lets a first 0 through
    // to the dial.
    if (value == m_rechargeCooldown) {
        return;
    }
    m_rechargeCooldown = value;
    if (m_chargesIcon) {
        m_chargesIcon->SetFillAmount(value);
    }
    // The dial must have reached 1 while the live charges still differ from the maximum, so a full
    // trap plays nothing.
    if (value >= 1 && m_currentCharges != m_maxCharges && m_animator) {
        m_animator->SetTrigger("Refill");
    }
}

void TrapHealthDisplay::PurchaseRevive() {
    // Nothing is redrawn here, because the next OnUpdate reads whatever charges the trap then has.
    if (const auto traps = ManagerCollection::Get<TrapManager>(); traps && m_trap) {
        traps->RechargeTrap(*m_trap, "info popup");
    }
}

} // namespace vusk::game
