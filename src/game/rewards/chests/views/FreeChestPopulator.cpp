/*
 * Keeps the free chest's cell in step with its manager by polling it every frame. OnStart puts the
 * button and m_showingTimer into the same known state, and Refresh then touches the button's state
 * only when the countdown starts or ends. The two actions pass the player's presses on to the
 * manager.
 */
#include "game/rewards/chests/views/FreeChestPopulator.h"

#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/rewards/chests/FreeChestManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

void FreeChestPopulator::Describe(engine::Type<FreeChestPopulator>& type) {
    type.Field("timerText", &FreeChestPopulator::m_timerText)
        .Field("collectButton", &FreeChestPopulator::m_collectButton)
        .Field("readyLook", &FreeChestPopulator::m_readyLook)
        .Action("OpenChest", &FreeChestPopulator::OpenChest)
        .Action("OpenChestInfo", &FreeChestPopulator::OpenChestInfo);
}

void FreeChestPopulator::OnStart() {
    m_manager = ManagerCollection::Get<FreeChestManager>();
    // Refresh acts on changes of this flag, so the flag and the button must start out agreeing: no
    // timer, button enabled.
    m_showingTimer = false;
    if (m_collectButton) {
        m_collectButton->SetState(ButtonStates::Normal);
    }
    Refresh();
}

void FreeChestPopulator::OnUpdate() {
    Refresh();
}

void FreeChestPopulator::Refresh() {
    if (!m_manager) {
        return;
    }
    const double remaining = m_manager->SecondsRemaining();
    if (remaining > 0) {
        // The exchange stands before the button test so that the flag is updated even without a
        // button. With 5, 4 and then 0 seconds left, the button is disabled at 5, untouched at 4
        // and enabled again at 0.
        if (!std::exchange(m_showingTimer, true) && m_collectButton) {
            m_collectButton->SetState(ButtonStates::Disabled);
        }
        SetText(m_timerText.Get(), TimeFormatter::TimeToString(remaining, 0));
    } else if (std::exchange(m_showingTimer, false) && m_collectButton) {
        m_collectButton->SetState(ButtonStates::Normal);
    }
    SetVisible(m_timerText, m_showingTimer);
    // Readiness is asked of the manager and not derived from the timer having run out.
    SetVisible(m_readyLook, m_manager->IsChestReady());
}

void FreeChestPopulator::OpenChest() {
    // Checked again at the press, since the button's state only follows the countdown.
    if (m_manager && m_manager->IsChestReady()) {
        m_manager->OpenChest();
    }
}

void FreeChestPopulator::OpenChestInfo() {
    if (m_manager) {
        m_manager->OpenChestInfo();
    }
}

} // namespace vusk::game
