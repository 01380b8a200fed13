#pragma once

#include "engine/routine/Routine.h"
#include "game/debug/DebugMenuTab.h"

namespace vusk::engine {
class InputField;
}
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// The daily login's calendar by hand: the day and the calendar to claim next, the cycle, a reset on the device and
/// on the server, a claim now, and the calendar read again from the server.
class DebugDailyLoginScreen final : public DebugMenuTab {
public:
    static void Describe(engine::Type<DebugDailyLoginScreen>& type);

    void SaveProfile() override {}
    void LoadProfile() override {}

    void ChangeCurrentDatabaseIndex(int index);
    void ChangeNextRewardIndexIndex(int index);
    void ChangeCycleType(bool increment);
    void ResetClientDailyLogin();
    void ResetServerDailyLogin();
    void ResetDailyLogin();
    void RefreshData();
    void ClaimReward();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void Populate();
    engine::Routine ThenPopulate(engine::Routine routine);

    engine::Ref<engine::InputField> m_nextRewardInput;
    engine::Ref<engine::InputField> m_currentDatabaseInput;
    engine::Ref<Vorlan::SmartText> m_cycleText;
    engine::Ref<Vorlan::SmartText> m_nextClaimDateText;
    engine::Ref<Vorlan::SmartText> m_nextClaimTimeText;
    engine::Ref<Vorlan::SmartText> m_remainingTimeText;
    /// False while the tab writes its own inputs, whose change handlers then do nothing.
    bool m_populating = false;
};

} // namespace vusk::game
