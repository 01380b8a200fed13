#pragma once

#include "game/debug/DebugMenuTab.h"

namespace vusk::engine {
class InputField;
}
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Mission;
class ZVKButton;

/// The missions by hand: the chosen one's stage, progress, collected rewards and advances step by step, and every
/// mission reset, brought near its end or completed at once; also the switch for achievements.
class DebugMissionScreen final : public DebugMenuTab {
public:
    static void Describe(engine::Type<DebugMissionScreen>& type);

    void SaveProfile() override;
    void LoadProfile() override;

    Mission* Selected() const;

    void ChangeMission(bool increment);
    void ChangeStars(bool increase);
    void ChangeProgress(bool increase);
    void ChangeRewardIndex(bool increase);
    void ChangeUpgradeAmount(bool increase);
    void UpgradeMission();
    void ResetAllMissions();
    void SetAllProgress99();
    void SetAllStars99();
    void CompleteAllMissions();
    void ToggleAchievements();

private:
    void OnCreate() override;
    void Populate();
    void RefreshAchievementsButton();
    int Count() const;

    engine::Ref<ZVKButton> m_toggleAchievementsButton;
    engine::Ref<Vorlan::SmartText> m_missionName;
    engine::Ref<Vorlan::SmartText> m_editMissionStars;
    engine::Ref<Vorlan::SmartText> m_editMissionProgress;
    engine::Ref<Vorlan::SmartText> m_editMissionLastReward;
    engine::Ref<engine::InputField> m_editMissionUpgradeInput;
    int m_index = 0;
};

} // namespace vusk::game
