/*
 * A debug tab that picks one mission and edits its stage, progress, rewards and amount, or changes
 * the whole list at once. The mission manager owns the missions; the tab keeps only an index,
 * which Selected turns into a pointer for each action. The actions that change a mission end in
 * Populate, which reads the labels back from the mission itself. The achievements switch is
 * separate and has its own manager and button.
 */
#include "game/debug/DebugMissionScreen.h"

#include "base/Format.h"
#include "engine/canvas/widgets/InputField.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/debug/DebugWidgets.h"
#include "game/rewards/missions/AchievementManager.h"
#include "game/rewards/missions/Mission.h"
#include "game/rewards/missions/MissionManager.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

// Does nothing without the manager. Each entry is dereferenced unchecked, so the list must hold no
// null.
template <class Step>
void ForEveryMission(Step step) {
    if (const auto missions = ManagerCollection::Get<MissionManager>()) {
        for (const auto& mission : missions->Missions()) {
            step(*mission);
        }
    }
}

} // namespace

void DebugMissionScreen::Describe(engine::Type<DebugMissionScreen>& type) {
    type.Field("toggleAchievementsButton", &DebugMissionScreen::m_toggleAchievementsButton)
        .Field("missionName", &DebugMissionScreen::m_missionName)
        .Field("editMissionStars", &DebugMissionScreen::m_editMissionStars)
        .Field("editMissionProgress", &DebugMissionScreen::m_editMissionProgress)
        .Field("editMissionLastReward", &DebugMissionScreen::m_editMissionLastReward)
        .Field("editMissionUpgradeInput", &DebugMissionScreen::m_editMissionUpgradeInput)
        .Action("ChangeMission", &DebugMissionScreen::ChangeMission)
        .Action("ChangeStars", &DebugMissionScreen::ChangeStars)
        .Action("ChangeProgress", &DebugMissionScreen::ChangeProgress)
        .Action("ChangeRewardIndex", &DebugMissionScreen::ChangeRewardIndex)
        .Action("ChangeUpgradeAmount", &DebugMissionScreen::ChangeUpgradeAmount)
        .Action("UpgradeMission", &DebugMissionScreen::UpgradeMission)
        .Action("ResetAllMissions", &DebugMissionScreen::ResetAllMissions)
        .Action("SetAllProgress99", &DebugMissionScreen::SetAllProgress99)
        .Action("SetAllStars99", &DebugMissionScreen::SetAllStars99)
        .Action("CompleteAllMissions", &DebugMissionScreen::CompleteAllMissions)
        .Action("ToggleAchievements", &DebugMissionScreen::ToggleAchievements);
}

void DebugMissionScreen::OnCreate() {
    // The base loads the stored index, so it has to run before the clamp. An index of 40 kept from
    // an earlier run becomes 29 when there are only 30 missions, and 0 when there are none.
    DebugMenuTab::OnCreate();
    m_index = Clamped(m_index, Count());
    RefreshAchievementsButton();
    Populate();
}

void DebugMissionScreen::SaveProfile() {
    Store("SelectedMission", static_cast<std::int32_t>(m_index));
    // The amount is stored as the text in the field, not as a number, so whatever was typed comes
    // back unchanged.
    Store("UpgradeAmount", InputText(m_editMissionUpgradeInput));
}

void DebugMissionScreen::LoadProfile() {
    m_index = StoredInt("SelectedMission", m_index);
    // A first run, with nothing stored, starts with an amount of 1.
    SetInputText(m_editMissionUpgradeInput, StoredText("UpgradeAmount", "1"));
}

int DebugMissionScreen::Count() const {
    const auto missions = ManagerCollection::Get<MissionManager>();
    return missions ? static_cast<int>(missions->Missions().size()) : 0;
}

// Null when there is no manager or the index is out of range, so callers have to test the result.
// The mission stays the manager's; the pointer is fetched anew for each use and not kept.
Mission* DebugMissionScreen::Selected() const {
    const auto missions = ManagerCollection::Get<MissionManager>();
    if (!missions || m_index < 0 || m_index >= static_cast<int>(missions->Missions().size())) {
        return nullptr;
    }
    return missions->Missions()[m_index].get();
}

void DebugMissionScreen::ChangeMission(bool increment) {
    // With no missions the index and the labels stay as they are.
    if (Count() > 0) {
        m_index = Stepped(m_index, Count(), increment);
        Populate();
    }
}

void DebugMissionScreen::ChangeStars(bool increase) {
    // Completed missions are adjusted here too, unlike in ChangeProgress and ChangeRewardIndex,
    // which leave them alone.
    if (Mission* mission = Selected()) {
        mission->DBG_AdjustCurrentIndex(increase);
    }
    Populate();
}

void DebugMissionScreen::ChangeProgress(bool increase) {
    if (Mission* mission = Selected(); mission && !mission->IsCompleted()) {
        mission->DBG_AdjustProgress(increase);
        Populate();
    }
}

void DebugMissionScreen::ChangeRewardIndex(bool increase) {
    if (Mission* mission = Selected(); mission && !mission->IsCompleted()) {
        mission->DBG_AdjustRewardIndex(increase);
        Populate();
    }
}

void DebugMissionScreen::ChangeUpgradeAmount(bool increase) {
    // If the field yields no number it is left untouched. A fraction survives the step: 2.5 goes
    // up to 3.5.
    if (const std::optional<double> amount = InputNumber(m_editMissionUpgradeInput)) {
        SetInputText(m_editMissionUpgradeInput, Format("{0}", *amount + (increase ? 1 : -1)));
        Populate();
    }
}

void DebugMissionScreen::UpgradeMission() {
    const auto missions = ManagerCollection::Get<MissionManager>();
    const std::optional<double> amount = InputNumber(m_editMissionUpgradeInput);
    // Goes through the manager and not straight to the mission, as the DBG_ calls do. It needs the
    // manager, a chosen mission and a readable amount; if one is missing, nothing changes.
    if (Mission* mission = Selected(); missions && mission && amount) {
        missions->UpgradeMission(*mission, *amount);
        Populate();
    }
}

void DebugMissionScreen::ResetAllMissions() {
    if (const auto missions = ManagerCollection::Get<MissionManager>()) {
        // Resetting is the manager's call, so the manager is captured; by reference is enough, as
        // the step runs only within this statement.
        ForEveryMission([&missions](Mission& mission) { missions->ResetMission(mission); });
    }
    Populate();
}

void DebugMissionScreen::SetAllProgress99() {
    ForEveryMission([](Mission& mission) {
        // Completed missions are skipped here, while SetAllStars99 and CompleteAllMissions act on
        // every mission.
        if (!mission.IsCompleted()) {
            mission.DBG_SetAlmostCompleteStage();
        }
    });
    Populate();
}

void DebugMissionScreen::SetAllStars99() {
    ForEveryMission([](Mission& mission) { mission.DBG_SetAlmostComplete(); });
    Populate();
}

void DebugMissionScreen::CompleteAllMissions() {
    ForEveryMission([](Mission& mission) { mission.DBG_SetComplete(); });
    Populate();
}

void DebugMissionScreen::ToggleAchievements() {
    if (const auto achievements = ManagerCollection::Get<AchievementManager>()) {
        achievements->SetAchievementsEnabled(!achievements->AchievementsEnabled());
        // The new setting is saved at once, whereas the mission actions on this tab ask for no
        // save.
        achievements->SaveProfile();
    }
    RefreshAchievementsButton();
}

// Reads the state back from the manager, so the button shows the setting in force and not the one
// last asked for.
void DebugMissionScreen::RefreshAchievementsButton() {
    const auto achievements = ManagerCollection::Get<AchievementManager>();
    if (m_toggleAchievementsButton && achievements) {
        m_toggleAchievementsButton->SetText(achievements->AchievementsEnabled() ? "Achievements Enabled"
                                                                                : "Achievements Disabled");
    }
}

void DebugMissionScreen::Populate() {
    const Mission* mission = Selected();
    if (!mission) {
        ShowText(m_editMissionStars, "? / ?");
        ShowText(m_editMissionProgress, "? / ?");
        ShowText(m_editMissionLastReward, "? / ?");
        return;
    }
    ShowText(m_missionName, mission->Definition().ID());
    // Stages and collected rewards are both counted against the total of stages, so a mission at
    // stage index 2 of 5 with one reward taken reads "2 / 5" and "1 / 5". Progress is counted
    // against the next threshold instead.
    ShowText(m_editMissionStars, Format("{0} / {1}", mission->CurrentStageIndex(), mission->TotalStages()));
    ShowText(m_editMissionProgress, Format("{0} / {1}", mission->CurrentStageProgress(), mission->NextThreshold()));
    ShowText(m_editMissionLastReward, Format("{0} / {1}", mission->CollectedRewardCount(), mission->TotalStages()));
}

} // namespace vusk::game
