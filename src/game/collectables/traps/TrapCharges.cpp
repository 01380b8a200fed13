// A trap's charges: how many it holds at its level, the wall clock that brings spent ones back, and what a refill
// costs in gems.
#include "game/collectables/traps/Trap.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/app/tuning/MiscValuesManager.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

// Charges.

int Trap::MaxCharges() const {
    // A trap without a charge row has no charges at all. SetCharges then clamps to 0, and
    // IsCoolingDown does not count the lack of charges as a cooldown.
    if (!m_chargeDefinition) {
        return 0;
    }
    const auto& amounts = m_chargeDefinition->ChargeAmounts();
    // Levels start at 1 and the list at 0, so level 3 reads entry 2. A level of 0 wraps to a huge
    // unsigned index, fails the bounds check and gives 0, as does a level beyond the end of the
    // list.
    const auto index = static_cast<std::size_t>(m_level - 1);
    return index < amounts.size() ? std::max(0, amounts[index]) : 0;
}

// Clamps to what the current level allows and raises the event only when the count really changes.
// The recharge timestamp is left alone, so a caller that fills the trap this way does not stop a
// running timer.
void Trap::SetCharges(int charges) {
    const int clamped = std::clamp(charges, 0, MaxCharges());
    if (clamped != m_chargesRemaining) {
        m_chargesRemaining = clamped;
        ChargesChanged.Raise();
    }
}

float Trap::RechargeShowUIScale() const {
    return m_definition ? m_definition->RechargeShowUIScale() : 0;
}

int Trap::RechargeTimePerCharge() const {
    if (!m_definition || !m_levelDefinition) {
        return 0;
    }
    // The product is cut to whole seconds: a base of 90 with a multiplier of 0.85 gives 76.
    // Callers must expect 0, both from missing definitions and from small products.
    return static_cast<int>(static_cast<float>(m_definition->BaseRechargeTimePerChargeSeconds()) *
                            m_levelDefinition->RechargeTimePerChargeMultiplier());
}

int Trap::CalculateRemainingSecondsToFullyRecharge() const {
    return CalculateRemainingSecondsToFullyRecharge(m_chargesRemaining, m_rechargeTimestamp);
}

// Takes the charge state as arguments, so that the same sum serves the trap's real state and the
// "completely empty" case of the CalculateMax methods.
int Trap::CalculateRemainingSecondsToFullyRecharge(int chargesRemaining, double nextRechargeTimestamp) const {
    const int missing = MaxCharges() - chargesRemaining;
    if (nextRechargeTimestamp == 0 || missing < 1) {
        return 0;
    }
    // The charge under way ends at the timestamp, and only the others need their full time. With 5
    // charges at most, 2 left, 60 seconds per charge and 20 seconds to the timestamp, this is 60 *
    // 2 + 20 = 140.
    const double seconds = static_cast<double>(RechargeTimePerCharge()) * (missing - 1) + nextRechargeTimestamp -
                           ZVKTime::UtcNowTimestamp();
    return static_cast<int>(std::max(0.0, seconds));
}

int Trap::CalculateTotalRechargePrice() const {
    return CalculateTotalRechargePrice(m_chargesRemaining, m_rechargeTimestamp);
}

// The price follows the remaining time and is rounded down: 130 seconds at 0.25 per second come to
// 32.5 and cost 32. Without the tuning manager the rate is 0, and so is the price.
int Trap::CalculateTotalRechargePrice(int chargesRemaining, double nextRechargeTimestamp) const {
    const auto tuning = ManagerCollection::Get<MiscValuesManager>();
    const float perSecond = tuning ? tuning->GetTimerValues().TrapRechargeCostPerSecond() : 0;
    const auto seconds = static_cast<float>(
        std::max(0, CalculateRemainingSecondsToFullyRecharge(chargesRemaining, nextRechargeTimestamp)));
    return std::max(0, static_cast<int>(std::floor(perSecond * seconds)));
}

// Asks as if no charge were left and the first had just begun to come back, which makes the result
// the time for a full set.
int Trap::CalculateMaxSecondsToFullyRecharge() const {
    return CalculateRemainingSecondsToFullyRecharge(0, ZVKTime::UtcNowTimestamp() + RechargeTimePerCharge());
}

int Trap::CalculateMaxRechargePrice() const {
    return CalculateTotalRechargePrice(0, ZVKTime::UtcNowTimestamp() + RechargeTimePerCharge());
}

// The share of the current charge's time that is still to wait, so it falls from 1 to 0: with 15
// of 60 seconds left it is 0.25. No running timer gives 0, and a timestamp already passed is held
// at 0.
float Trap::CalculateRechargeAmount() const {
    if (m_rechargeTimestamp == 0) {
        return 0;
    }
    const int perCharge = RechargeTimePerCharge();
    if (perCharge == 0) {
        return 1;
    }
    return static_cast<float>(std::max(0.0, m_rechargeTimestamp - ZVKTime::UtcNowTimestamp()) / perCharge);
}

// Uses the same level-to-index step as MaxCharges, so a missing row or a level outside the list
// gives 0, which means no cooldown after firing.
float Trap::GetRetriggerTime() const {
    if (!m_retriggerDefinition) {
        return 0;
    }
    const auto& times = m_retriggerDefinition->RetriggerTimes();
    const auto index = static_cast<std::size_t>(m_level - 1);
    return index < times.size() ? times[index] : 0;
}

// Raiders still in the target list mean that the trap has fired but its damage has not been dealt
// yet, which counts as cooling down too.
bool Trap::IsCoolingDown() const {
    return (m_chargesRemaining < 1 && MaxCharges() != 0) || m_triggerCooldown > 0 || !m_targetedRaiders.empty();
}

void Trap::ConsumeCharge() {
    if (m_chargesRemaining <= 0) {
        return;
    }
    --m_chargesRemaining;
    // The timer starts only when none is running. Spending a second charge must not push back the
    // one that is already on its way.
    if (m_rechargeTimestamp == 0) {
        m_rechargeTimestamp = ZVKTime::UtcNowTimestamp() + RechargeTimePerCharge();
        RechargeProgress.Raise();
    }
    ChargesChanged.Raise();
}

void Trap::Recharge() {
    m_chargesRemaining = MaxCharges();
    m_rechargeTimestamp = 0;
    m_triggerCooldown = 0;
    ChargesChanged.Raise();
    RechargeProgress.Raise();
    QueueSave();
}

void Trap::UpdateAndRestoreCharges() {
    const int maximum = MaxCharges();
    // A busy trap gets nothing back, but its timestamp stays, so the time spent busy is credited
    // on the first call after it.
    if (m_rechargeTimestamp == 0 || m_chargesRemaining >= maximum || IsBusy()) {
        return;
    }
    RechargeProgress.Raise();
    const double now = ZVKTime::UtcNowTimestamp();
    if (now < m_rechargeTimestamp) {
        return;
    }
    const auto perCharge = static_cast<double>(RechargeTimePerCharge());
    if (perCharge <= 0) {
        // A charge that takes no time is back at once.
        m_chargesRemaining = maximum;
    } else {
        // The timestamp marks the end of one charge, so that charge is added to the overdue time.
        // With 60 seconds per charge, a timestamp of 1000 and a clock at 1130, overdue is 190:
        // three charges return, the remainder is 10, and the next is due at 1130 + 60 - 10 = 1180.
        const double overdue = (now - m_rechargeTimestamp) + perCharge;
        m_chargesRemaining += static_cast<int>(std::max(0.0, overdue / perCharge));
        m_rechargeTimestamp = now + perCharge - std::fmod(overdue, perCharge);
    }
    // Time away can earn more than the trap holds. A full trap also needs its timestamp at 0,
    // since that is how ConsumeCharge knows to start a new timer.
    if (m_chargesRemaining >= maximum) {
        m_chargesRemaining = maximum;
        m_rechargeTimestamp = 0;
    }
    ChargesChanged.Raise();
}

} // namespace vusk::game
