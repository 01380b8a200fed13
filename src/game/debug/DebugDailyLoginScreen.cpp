/*
 * Shows the state of the daily login manager and passes the developer's changes to it. Populate
 * copies the manager's state into the widgets, on enabling, on a new calendar and after several of
 * the actions, while the remaining time is rewritten at every update. Most actions first test
 * m_populating, which turns true only once Populate has run to its end with a manager present.
 */
#include "game/debug/DebugDailyLoginScreen.h"

#include "base/Culture.h"
#include "engine/canvas/widgets/InputField.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/debug/DebugWidgets.h"
#include "game/rewards/dailylogin/DailyLoginManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

engine::Ref<DailyLoginManager> Manager() {
    return ManagerCollection::Get<DailyLoginManager>();
}

void CloseDebugMenu() {
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->CloseDebugMenu();
    }
}

} // namespace

void DebugDailyLoginScreen::Describe(engine::Type<DebugDailyLoginScreen>& type) {
    type.Field("nextRewardInput", &DebugDailyLoginScreen::m_nextRewardInput)
        .Field("currentDatabaseInput", &DebugDailyLoginScreen::m_currentDatabaseInput)
        .Field("cycleText", &DebugDailyLoginScreen::m_cycleText)
        .Field("nextClaimDateText", &DebugDailyLoginScreen::m_nextClaimDateText)
        .Field("nextClaimTimeText", &DebugDailyLoginScreen::m_nextClaimTimeText)
        .Field("remainingTimeText", &DebugDailyLoginScreen::m_remainingTimeText)
        .Action("ChangeCurrentDatabaseIndex", &DebugDailyLoginScreen::ChangeCurrentDatabaseIndex)
        .Action("ChangeNextRewardIndexIndex", &DebugDailyLoginScreen::ChangeNextRewardIndexIndex)
        .Action("ChangeCycleType", &DebugDailyLoginScreen::ChangeCycleType)
        .Action("ResetClientDailyLogin", &DebugDailyLoginScreen::ResetClientDailyLogin)
        .Action("ResetServerDailyLogin", &DebugDailyLoginScreen::ResetServerDailyLogin)
        .Action("ResetDailyLogin", &DebugDailyLoginScreen::ResetDailyLogin)
        .Action("RefreshData", &DebugDailyLoginScreen::RefreshData)
        .Action("ClaimReward", &DebugDailyLoginScreen::ClaimReward);
}

void DebugDailyLoginScreen::OnEnable() {
    Populate();
    if (const auto manager = Manager()) {
        manager->OnNewCalendarStarted.Add(this, &DebugDailyLoginScreen::Populate);
    }
}

// Takes back the subscription made in OnEnable, so that a new calendar does not call into a
// disabled tab.
void DebugDailyLoginScreen::OnDisable() {
    if (const auto manager = Manager()) {
        manager->OnNewCalendarStarted.Remove(this, &DebugDailyLoginScreen::Populate);
    }
}

void DebugDailyLoginScreen::OnUpdate() {
    if (const auto manager = Manager()) {
        const double remaining = manager->NextRewardRemainingTime();
        // Zero or less means the reward is due, the same test that ClaimReward makes, and shows as
        // a dash.
        ShowText(m_remainingTimeText, remaining <= 0 ? std::string("-") : TimeFormatter::TimeToString(remaining, 0));
    }
}

void DebugDailyLoginScreen::Populate() {
    const auto manager = Manager();
    if (!manager) {
        return;
    }
    // The flag must be down before the first input is written and up again after the last. Without
    // a manager the method has already returned, and the flag keeps its earlier value.
    m_populating = false;
    SetInputText(m_nextRewardInput, std::to_string(manager->NextRewardIndex()));
    SetInputText(m_currentDatabaseInput, std::to_string(manager->CurrentDefinitionIndex()));
    ShowText(m_cycleText, manager->CurrentCycleType());
    // Date and time are both formatted from this one local value, so the two texts describe the
    // same moment.
    const DateTime local = manager->NextRewardClaimDateTime().ToLocalTime();
    ShowText(m_nextClaimDateText, Culture::Device().LongDate(local));
    ShowText(m_nextClaimTimeText, Culture::Device().LongTime(local));
    m_populating = true;
}

void DebugDailyLoginScreen::ChangeCurrentDatabaseIndex(int /*index*/) {
    const auto manager = Manager();
    const std::optional<int> entered = InputInt(m_currentDatabaseInput);
    if (m_populating && manager && entered) {
        // The input gets back the index that the manager answers, which need not be the one typed.
        // The other texts of the tab are not refreshed here.
        SetInputText(m_currentDatabaseInput, std::to_string(manager->DEBUG_SetCurrentDatabaseIndex(*entered)));
    }
}

void DebugDailyLoginScreen::ChangeNextRewardIndexIndex(int /*index*/) {
    const auto manager = Manager();
    const std::optional<int> entered = InputInt(m_nextRewardInput);
    if (m_populating && manager && entered) {
        SetInputText(m_nextRewardInput, std::to_string(manager->DEBUG_SetNextRewardIndex(*entered)));
    }
}

void DebugDailyLoginScreen::ChangeCycleType(bool increment) {
    const auto manager = Manager();
    if (!m_populating || !manager) {
        return;
    }
    const std::vector<std::string>& types = manager->Database().Types();
    if (types.empty()) {
        return;
    }
    const auto current = std::ranges::find(types, manager->CurrentCycleType());
    // A current cycle that is not in the list counts as the first entry, so the step starts from
    // index 0.
    const int index = current == types.end() ? 0 : static_cast<int>(current - types.begin());
    manager->DEBUG_SetCycleType(types[Stepped(index, static_cast<int>(types.size()), increment)]);
    Populate();
}

void DebugDailyLoginScreen::ResetClientDailyLogin() {
    if (const auto manager = Manager(); m_populating && manager) {
        manager->DEBUG_ResetClientTime();
        Populate();
    }
}

void DebugDailyLoginScreen::ResetServerDailyLogin() {
    if (const auto manager = Manager(); m_populating && manager) {
        // The manager runs this routine itself, and the tab does not populate when it ends, unlike
        // the two actions below.
        manager->StartRoutine(manager->DEBUG_ResetServerTime());
    }
}

void DebugDailyLoginScreen::ResetDailyLogin() {
    if (const auto manager = Manager(); m_populating && manager) {
        // Runs on this tab rather than on the manager, because the wrapper touches the tab's
        // widgets once the reset is over.
        StartRoutine(ThenPopulate(manager->DEBUG_ResetDailyLogin()));
    }
}

void DebugDailyLoginScreen::RefreshData() {
    if (const auto manager = Manager(); m_populating && manager) {
        StartRoutine(ThenPopulate(manager->RefreshData(false)));
    }
}

// The routine is taken by value, so it lives in this coroutine's own frame for the whole wait.
// Populate runs only after it has finished, when the manager holds the new state.
engine::Routine DebugDailyLoginScreen::ThenPopulate(engine::Routine routine) {
    co_await std::move(routine);
    Populate();
}

void DebugDailyLoginScreen::ClaimReward() {
    const auto manager = Manager();
    if (!manager) {
        return;
    }
    // A day that is due is claimed as the player would; one that is not is forced.
    const bool due = manager->NextRewardRemainingTime() <= 0;
    // The manager runs the claim, so it does not hang on this tab, whose menu is closed on the
    // next line.
    manager->StartRoutine(manager->ClaimReward(!due));
    CloseDebugMenu();
    if (!due) {
        Populate();
    }
}

} // namespace vusk::game
