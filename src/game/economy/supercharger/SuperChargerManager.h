#pragma once

#include "base/DateTime.h"
#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/economy/multipliers/MultiplierCollection.h"
#include "game/profile/IProfileDelegate.h"

namespace vusk::game {

class TimerValues;

/// The supercharger wheel: a spin wins a whole-number multiplier of all gold value for a while, and a running
/// multiplier can be extended up to a cap. The multiplier itself is one Wheel multiplier among the dungeon's value
/// multipliers; this manager places it, replaces it and takes it away when it ends.
///
/// A spin runs RollNewMultiplierBonus, then the wheel's animation, then ActivateMultiplerBonus. A roll waiting for
/// its activation survives the end of the running multiplier, but not the end of the run.
class SuperChargerManager final : public engine::Component, public IInitialised, public IProfileDelegate {
public:
    static constexpr int DEFAULT_MULTIPLIER = 1;

    static void Describe(engine::Type<SuperChargerManager>& type);

    int MinimumBonus() const { return m_minimumBonus; }
    int MaximumBonus() const { return m_maximumBonus; }
    /// What is applied to gold, spells included, without its fraction.
    int MultiplierBonus() const { return static_cast<int>(m_spellModifiedMultiplierBonus); }
    double AppliedMultiplier() const { return m_spellModifiedMultiplierBonus; }
    /// What the wheel won.
    int RawMultiplierBonus() const { return m_multiplierBonus; }
    int RolledMultiplierBonus() const { return m_rolledMultiplerBonus; }
    bool IsMultiplierBonusActive() const { return m_multiplierBonus > DEFAULT_MULTIPLIER; }
    /// Never negative, and 0 when nothing runs.
    double MultiplierTimeRemaining() const;
    bool HasFreeSpin() const { return m_freeSpins > 0; }
    int GetGemCost() const { return m_gemCost; }
    int NonMaximumRollCount() const { return m_nonMaximumRollCount; }

    void RollNewMultiplierBonus();
    void ActivateMultiplerBonus();

    bool CanExtend() const;
    /// After one more extension, no further one would fit.
    bool NearMaxExtend() const;
    void ExtendDuration();
    /// Extends the multiplier that ran when the player asked, even if it has ended since.
    void ExtendDuration(int heldMultiplier);

    void AwardFreeSpin();
    void RefreshGemCost();
    /// The next roll gives this; stored at once.
    void ForceNextMultiplierValue(int value);
    void SetMultiplier();
    void ResetMultiplier();
    void HandleInvestorStatusChanged(bool active);

    void DebugResetWheel();
    void DebugSetShorterWheelTimer(int seconds);

    void Initialise() override;
    void Shutdown() override;
    std::string Id() const override { return "SuperChargerManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;

    Event<> OnMultiplierChanged;
    Event<> OnMultiplierRolled;
    Event<> OnSpinComplete;
    Event<> OnFreeSpinsChanged;

private:
    void OnUpdate() override;

    const TimerValues& Timers() const;
    int ActivationSeconds() const;
    int MaximumSeconds() const;
    void QueueSave();
    void SetCallToAction(bool callToAction);

    int m_minimumBonus = 2;
    int m_maximumBonus = 4;
    int m_forceMaximumRollThreshold = 5;

    DateTime m_startTimestamp;
    int m_activeTimeSeconds = 0;
    double m_spellModifiedMultiplierBonus = DEFAULT_MULTIPLIER;
    int m_multiplierBonus = DEFAULT_MULTIPLIER;
    int m_rolledMultiplerBonus = DEFAULT_MULTIPLIER;
    MultiplierCollection::Multiplier m_currentMultipler;
    int m_freeSpins = 0;
    int m_forcedMultiplier = -1;
    DateTime m_nextFreeSpinTime;
    int m_nonMaximumRollCount = 0;
    int m_gemCost = 0;
};

} // namespace vusk::game
