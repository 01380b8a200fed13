/*
 * Shows how far a bought room's production cycle has come. Refresh sets the mode (countdown or
 * super speed) and the gold text, while Step, run on each update, moves the bar, the seconds and
 * the pay animation. The two call each other: Step turns to Refresh when the interval has changed,
 * and Refresh ends with a Step. m_lastKnownInterval is what stops that from going round for ever.
 */
#include "game/dungeon/views/RoomUITimer.h"

#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/spells/OngoingEffect.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {

using namespace UIExtensions;

void RoomUITimer::Describe(engine::Type<RoomUITimer>& type) {
    type.Field("goldOutput", &RoomUITimer::m_goldOutput)
        .Field("timer", &RoomUITimer::m_timer)
        .Field("timerSlider", &RoomUITimer::m_timerSlider)
        .Field("timerSuperSpeed", &RoomUITimer::m_timerSuperSpeed)
        .Field("payAnimator", &RoomUITimer::m_payAnimator);
}

void RoomUITimer::Initialise(CurrencyGenerator& generator) {
    m_generator = &generator;
    // An interval of -1 makes the next Step see a change and refresh everything. Starting from the
    // room's present share keeps a rebinding from looking like a payout, as when the last room
    // stood at 0.9 and this one stands at 0.1.
    m_lastKnownInterval = -1.0;
    m_lastShare = generator.ElapsedIntervalPercentage();
}

void RoomUITimer::EnableUI(bool enabled) {
    GetNode().SetActive(enabled);
}

bool RoomUITimer::IsSuperSpeed() const {
    if (!m_generator) {
        // Ending a spell has been seen to leave a timer without its room; say which spell it was.
        if (!OngoingEffect::MostRecentSpellEffectId.empty()) {
            CrashlyticsCustomExceptionLogging::Report("MissingGenerator", "Caused by removing spell: " +
                                                                              OngoingEffect::MostRecentSpellEffectId);
        }
        return false;
    }
    // The comparison is strict: an interval of 0.4 is super speed, 0.5 still counts down.
    return m_generator->CurrentInterval() < SUPER_SPEED_THRESHOLD;
}

bool RoomUITimer::IsValid() const {
    // Stops at the first thing missing, so one report names one cause. m_payAnimator is not on the
    // list because it is optional; Step tests it before use.
    const char* missing = !m_generator         ? "m_generator was null. Caused by removing spell: "
                          : !m_timerSuperSpeed ? "m_timerSuperSpeed was null. Caused by removing spell: "
                          : !m_timer           ? "m_timer was null. Caused by removing spell: "
                          : !m_timerSlider     ? "m_timerSlider was null. Caused by removing spell: "
                          : !m_goldOutput      ? "m_goldOutput was null. Caused by removing spell: "
                                               : nullptr;
    if (missing) {
        CrashlyticsCustomExceptionLogging::Report("RoomUITimerRefreshException",
                                                  missing + OngoingEffect::MostRecentSpellEffectId);
        return false;
    }
    return true;
}

void RoomUITimer::Refresh() {
    if (!IsValid()) {
        return;
    }
    const bool superSpeed = IsSuperSpeed();
    // The nodes are switched only when the mode changes. As m_wasSuperSpeed starts out false, the
    // first refresh of a slower room leaves both nodes as the scene has them.
    if (superSpeed != m_wasSuperSpeed) {
        m_timerSuperSpeed->SetActive(superSpeed);
        m_timer->GetNode().SetActive(!superSpeed);
        m_wasSuperSpeed = superSpeed;
    }
    if (superSpeed) {
        m_timerSlider->SetFillAmount(1);
        SetText(m_goldOutput.Get(),
                NumberFormatter::CurrencyToString(
                    m_generator->CalculateMultipliedOutputPerSecond(MultiplierTypes::AllOnline), 0, true, false) +
                    "/s");
    } else {
        SetText(m_goldOutput.Get(),
                NumberFormatter::CurrencyToString(m_generator->CalculateMultipliedOutput(MultiplierTypes::AllOnline), 0,
                                                  true, false));
    }
    // Must be stored before Step, which would otherwise see a changed interval and call Refresh
    // again without end.
    m_lastKnownInterval = m_generator->CurrentInterval();
    Step();
}

void RoomUITimer::OnEnable() {
    // The gold on the bar is written in the language's numbers.
    Vorlan::Localisation::OnLanguageChangedEvent().Add(this, &RoomUITimer::Refresh);
    if (m_generator) {
        // Updates and language changes are missed while disabled. Forgetting the seconds makes
        // Step write them again even if the number is the same.
        m_lastSeconds = -1;
        Refresh();
    }
}

void RoomUITimer::OnDisable() {
    Vorlan::Localisation::OnLanguageChangedEvent().Remove(this, &RoomUITimer::Refresh);
}

void RoomUITimer::OnUpdate() {
    Step();
}

void RoomUITimer::Step() {
    // The generator is tested first so that a timer not yet bound stays quiet instead of sending a
    // report on every update.
    if (!m_generator || !IsValid()) {
        return;
    }
    if (std::abs(m_generator->CurrentInterval() - m_lastKnownInterval) >= 0.0001) {
        Refresh();
        return;
    }
    const double share = m_generator->ElapsedIntervalPercentage();
    // A cycle that ran out paid its gold; let the coins show it.
    if (share + 0.05 < m_lastShare && m_payAnimator && m_generator->IsPurchased()) {
        // Only a fall of more than 0.05 counts as a finished cycle: 0.97 to 0.02 plays "Pay",
        // while a slip from 0.50 to 0.47 does not. This stands before the super speed return, so
        // fast rooms play it too.
        m_payAnimator->SetTrigger("Pay");
    }
    m_lastShare = share;
    if (IsSuperSpeed()) {
        return;
    }
    // Rounds down and adds one, so the last second reads 1 and not 0: 2.3 seconds left show 3, 0.4
    // show 1, and exactly 2 show 3.
    const int seconds =
        static_cast<int>(std::floor(m_generator->CurrentInterval() - m_generator->AccumulatedTime())) + 1;
    if (seconds != m_lastSeconds) {
        SetText(m_timer.Get(), TimeFormatter::TimeToString(seconds, 0));
        m_lastSeconds = seconds;
    }
    m_timerSlider->SetFillAmount(static_cast<float>(share));
}

} // namespace vusk::game
