/*
 * Runs the wheel's multiplier from roll to expiry. Rolling only stores a result; activating turns
 * it into the current bonus and settles the time window, and SetMultiplier places it among the
 * room multipliers. A start time and a length in seconds describe the window, so extending,
 * loading and investor changes all end in SetMultiplier, which rebuilds the placed entry from
 * those fields. OnUpdate watches that entry and resets the bonus once it is done. After a load,
 * PostLoadProfile has to run to place the stored multiplier.
 */
#include "game/economy/supercharger/SuperChargerManager.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "game/app/App.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/app/time/ZVKTime.h"
#include "game/app/tuning/MiscValuesManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/offers/InvestorManager.h"
#include "game/profile/Profile.h"
#include "game/rewards/missions/MissionTracker.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/tutorial/WheelSpunCondition.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

namespace {

constexpr std::string_view PROFILE_KEY = "SuperCharger";

} // namespace

void SuperChargerManager::Describe(engine::Type<SuperChargerManager>& type) {
    type.Field("minimumBonus", &SuperChargerManager::m_minimumBonus)
        .Field("maximumBonus", &SuperChargerManager::m_maximumBonus)
        .Field("forceMaximumRollThreshold", &SuperChargerManager::m_forceMaximumRollThreshold);
}

void SuperChargerManager::Initialise() {
    InvestorManager::StatusChanged().Add(this, &SuperChargerManager::HandleInvestorStatusChanged);
}

void SuperChargerManager::Shutdown() {
    InvestorManager::StatusChanged().Remove(this, &SuperChargerManager::HandleInvestorStatusChanged);
}

const TimerValues& SuperChargerManager::Timers() const {
    return ManagerCollection::Get<MiscValuesManager>()->GetTimerValues();
}

int SuperChargerManager::ActivationSeconds() const {
    return Timers().IVIWheelSeconds();
}

int SuperChargerManager::MaximumSeconds() const {
    return Timers().IVIWheelMaximumSeconds();
}

void SuperChargerManager::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void SuperChargerManager::SetCallToAction(bool callToAction) {
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->CTAArea(GameAreas::IVIWheel, callToAction);
    }
}

double SuperChargerManager::MultiplierTimeRemaining() const {
    const double elapsed = (ZVKTime::UtcNow() - m_startTimestamp).TotalSeconds();
    const auto remaining = static_cast<float>(m_activeTimeSeconds - elapsed);
    // A window of 600 seconds begun 100 seconds ago leaves 500; after 700 seconds the result would
    // be -100 and is clamped to 0.
    return std::clamp(remaining, 0.0f, std::numeric_limits<float>::max());
}

void SuperChargerManager::RollNewMultiplierBonus() {
    RefreshGemCost();
    int rolled = 0;
    // A forced value is used once and then put back to -1. It is not held to the minimum and
    // maximum, and it leaves the count of non-maximum rolls alone.
    if (m_forcedMultiplier >= 1) {
        rolled = std::exchange(m_forcedMultiplier, -1);
    } else if (m_nonMaximumRollCount > m_forceMaximumRollThreshold) {
        // With the default threshold of 5, six rolls in a row below the maximum bring the count to
        // 6, so the seventh is the maximum.
        rolled = m_maximumBonus;
        m_nonMaximumRollCount = 0;
    } else {
        // The upper bound is passed one higher so that the maximum itself can come up, giving 2 to
        // 4 with the default fields.
        rolled = engine::GameRandom().Range(m_minimumBonus, m_maximumBonus + 1);
        m_nonMaximumRollCount = rolled == m_maximumBonus ? 0 : m_nonMaximumRollCount + 1;
    }
    m_rolledMultiplerBonus = rolled;
    OnMultiplierRolled.Raise();
}

void SuperChargerManager::ActivateMultiplerBonus() {
    // A free spin is used up here, not at the roll, so a roll that is never activated does not
    // cost one.
    if (m_freeSpins > 0) {
        --m_freeSpins;
        OnFreeSpinsChanged.Raise();
    }
    // Taking the roll leaves the default of 1 behind, so each activation needs its own roll; a
    // second one without it would set the bonus to 1.
    m_multiplierBonus = std::exchange(m_rolledMultiplerBonus, DEFAULT_MULTIPLIER);
    // A longer remaining time is kept. If an activation lasts 300 seconds, a spin with 500 left
    // changes only the bonus, while one with 100 left starts a fresh window of 300.
    if (MultiplierTimeRemaining() < ActivationSeconds()) {
        m_startTimestamp = ZVKTime::UtcNow();
        m_activeTimeSeconds = ActivationSeconds();
    }
    // Compared with >= so that a forced value above the maximum counts for the mission too.
    if (m_multiplierBonus >= m_maximumBonus) {
        if (MissionTracker* missions = MissionTracker::Get()) {
            missions->SuperChargerMaxGained();
        }
    }
    SetMultiplier();
    QueueSave();
    OnSpinComplete.Raise();
}

bool SuperChargerManager::CanExtend() const {
    return MultiplierTimeRemaining() + ActivationSeconds() <= MaximumSeconds();
}

bool SuperChargerManager::NearMaxExtend() const {
    // With 300 seconds per extension and a cap of 1000, 500 left still allows one extension, to
    // 800, but 500 + 600 is over the cap, so this is true.
    return MultiplierTimeRemaining() + 2.0 * ActivationSeconds() > MaximumSeconds();
}

void SuperChargerManager::ExtendDuration() {
    if (MultiplierTimeRemaining() + ActivationSeconds() > MaximumSeconds()) {
        return;
    }
    // Only the length grows and the start stays, so the time already used still counts. The placed
    // entry has the old length, which is why SetMultiplier must rebuild it.
    m_activeTimeSeconds += ActivationSeconds();
    SetMultiplier();
    QueueSave();
}

void SuperChargerManager::ExtendDuration(int heldMultiplier) {
    if (!IsMultiplierBonusActive() && heldMultiplier > DEFAULT_MULTIPLIER) {
        // It ended while the player watched for more of it. The extension follows on from the window it had, or
        // starts now if that window lies too far back.
        m_multiplierBonus = heldMultiplier;
        // Take a window of 600 and an extension of 300. At 700 seconds the start is kept, and the
        // new length of 900 leaves 200. At 950 even 900 would be over, so the window starts again
        // from now.
        if ((ZVKTime::UtcNow() - m_startTimestamp).TotalSeconds() >= m_activeTimeSeconds + ActivationSeconds()) {
            m_startTimestamp = ZVKTime::UtcNow();
            // Zero because the ExtendDuration call below adds the full extension.
            m_activeTimeSeconds = 0;
        }
    }
    ExtendDuration();
}

void SuperChargerManager::AwardFreeSpin() {
    ++m_freeSpins;
    OnFreeSpinsChanged.Raise();
}

void SuperChargerManager::RefreshGemCost() {
    const TimerValues& timers = Timers();
    m_gemCost = timers.IviWheelGemCost();
    // Without this restriction the price is all that gets refreshed; the free-spin timer runs only
    // with it.
    if (!RestrictionsManager::Current().replaceIVIWithPremiumCurrency) {
        return;
    }
    const double interval = timers.IviWheelFreeSpinTimerMins();
    DateTime now = ZVKTime::UtcNow();
    if (ZVKTime::ShouldTrustServerTime()) {
        now = ZVKTime::GetCurrentServerTime();
        // Under a trusted server clock the next free spin is never more than one interval off:
        // with an interval of 60 minutes, a date 500 minutes ahead is pulled back to 60.
        if ((m_nextFreeSpinTime - now).TotalMinutes() > interval) {
            m_nextFreeSpinTime = now.AddMinutes(interval);
        }
    }
    // A spin in hand holds the timer back, so timed spins do not pile up.
    if (m_freeSpins >= 1) {
        return;
    }
    if (now >= m_nextFreeSpinTime) {
        m_gemCost = 0;
        // Counted from now and not from the missed date, so an absence of several intervals earns
        // a single spin.
        m_nextFreeSpinTime = now.AddMinutes(interval);
        AwardFreeSpin();
    }
}

void SuperChargerManager::ForceNextMultiplierValue(int value) {
    m_forcedMultiplier = value;
    SaveProfile();
}

void SuperChargerManager::SetMultiplier() {
    const auto rooms = CurrencyGeneratorManager::Instance();
    // The old entry goes before a new one is added; otherwise both would apply to the rooms at
    // once.
    if (m_currentMultipler && rooms) {
        rooms->RemoveMultipler(m_currentMultipler);
    }
    m_currentMultipler = nullptr;
    bool callToAction = true;
    if (m_multiplierBonus > DEFAULT_MULTIPLIER) {
        // The spell factor is read only here, so a wheel bonus of 3 with a factor of 1.5 stays at
        // 4.5 until the next call.
        m_spellModifiedMultiplierBonus =
            static_cast<double>(CharacterEffectManager::GlobalWheelMultiplier()) * m_multiplierBonus;
        // The stored start is passed on, so placing the entry again does not lengthen it. A window
        // that ran out before loading is placed as well and is left to OnUpdate to end.
        if (rooms) {
            m_currentMultipler = rooms->ValueMultipliers().AddTimed(MultiplierTypes::Wheel, MultiplierAppState::Any,
                                                                    m_spellModifiedMultiplierBonus, m_startTimestamp,
                                                                    m_activeTimeSeconds);
        }
        WheelSpunCondition::SetWheelSpun();
        callToAction = false;
    }
    SetCallToAction(callToAction);
    OnMultiplierChanged.Raise();
}

void SuperChargerManager::ResetMultiplier() {
    // With no placed entry there is nothing to end, so repeated calls raise no further events.
    if (!m_currentMultipler) {
        return;
    }
    m_currentMultipler = nullptr;
    if (const auto rooms = CurrencyGeneratorManager::Instance()) {
        // Dropping the handle does not take the entry out of the rooms; this clears the finished
        // wheel entries there.
        rooms->ClearFinishedMultipliers(ZVKTime::UtcNowTimestamp(), MultiplierTypes::Wheel);
    }
    m_spellModifiedMultiplierBonus = DEFAULT_MULTIPLIER;
    m_multiplierBonus = DEFAULT_MULTIPLIER;
    // A roll that waits for its activation was paid for: the spin in progress still applies it.
    QueueSave();
    SetCallToAction(true);
    OnMultiplierChanged.Raise();
}

void SuperChargerManager::HandleInvestorStatusChanged(bool /*active*/) {
    // Rebuilds the entry from the same start and length, so a change of investor status does not
    // alter the time left.
    SetMultiplier();
}

void SuperChargerManager::OnUpdate() {
    if (App::HasInitialized() && m_currentMultipler && m_currentMultipler->IsDone(ZVKTime::UtcNowTimestamp())) {
        ResetMultiplier();
    }
}

void SuperChargerManager::DebugResetWheel() {
    if (m_currentMultipler) {
        if (const auto rooms = CurrencyGeneratorManager::Instance()) {
            rooms->RemoveMultipler(m_currentMultipler);
        }
        m_currentMultipler = nullptr;
    }
    m_spellModifiedMultiplierBonus = DEFAULT_MULTIPLIER;
    m_multiplierBonus = DEFAULT_MULTIPLIER;
    // Unlike ResetMultiplier, this also discards a roll that is waiting for its activation.
    m_rolledMultiplerBonus = DEFAULT_MULTIPLIER;
    OnMultiplierChanged.Raise();
}

void SuperChargerManager::DebugSetShorterWheelTimer(int seconds) {
    if (!m_currentMultipler) {
        return;
    }
    if (const auto rooms = CurrencyGeneratorManager::Instance()) {
        rooms->RemoveMultipler(m_currentMultipler);
    }
    m_currentMultipler = nullptr;
    // The bonus is kept and gets a new window of the given length; SetMultiplier reads both
    // fields, so they are set first.
    m_startTimestamp = ZVKTime::UtcNow();
    m_activeTimeSeconds = seconds;
    SetMultiplier();
}

void SuperChargerManager::SaveProfile() {
    // The spell-modified bonus is left out because SetMultiplier works it out again after loading.
    KeyValueStorage::SetDictionary(PROFILE_KEY, DictionaryValue::Members{
                                                    {"StartTimestamp", m_startTimestamp},
                                                    {"ActiveTimeSeconds", m_activeTimeSeconds},
                                                    {"Multiplier", m_multiplierBonus},
                                                    {"NextMultiplier", m_forcedMultiplier},
                                                    {"NextFreeSpinTime", m_nextFreeSpinTime},
                                                    {"NonMaximumRollCount", m_nonMaximumRollCount},
                                                });
}

void SuperChargerManager::LoadProfile() {
    const auto stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>(PROFILE_KEY);
    if (!stored) {
        return;
    }
    m_startTimestamp = stored->Get<DateTime>("StartTimestamp", DateTime());
    m_activeTimeSeconds = stored->Get<int>("ActiveTimeSeconds", 0);
    // A missing multiplier reads as 0, which counts as inactive just as 1 does, since only values
    // above 1 are placed.
    m_multiplierBonus = stored->Get<int>("Multiplier", 0);
    m_forcedMultiplier = stored->Get<int>("NextMultiplier", -1);
    m_nextFreeSpinTime = stored->Get<DateTime>("NextFreeSpinTime", ZVKTime::UtcNow());
    m_nonMaximumRollCount = stored->Get<int>("NonMaximumRollCount", 0);
}

void SuperChargerManager::PostLoadProfile() {
    SetMultiplier();
    RefreshGemCost();
}

} // namespace vusk::game
