/*
 * Holds two popups about experience. The level-up popup starts its celebration when created and
 * closes itself when the animator reports the end of the closing state. The experience popup
 * leaves its counting to the details view.
 */
#include "game/economy/level/views/PlayerLevelUpPopup.h"

#include "engine/Diagnostics.h"
#include "engine/animation/Animator.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/economy/level/views/PlayerLevelDetailsPopulator.h"

namespace vusk::game {

void PlayerLevelUpPopup::Describe(engine::Type<PlayerLevelUpPopup>& type) {
    type.Base<Popup>()
        .Field("animator", &PlayerLevelUpPopup::m_animator)
        .Action("ScreenTapped", &PlayerLevelUpPopup::ScreenTapped);
}

void PlayerLevelUpPopup::OnCreate() {
    Popup::OnCreate();
    m_state = FlowState::Opening;
    if (m_animator) {
        m_animator->SetBool("Celebration", true);
    }
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::RaidPVPHub_LevelUp);
    }
}

void PlayerLevelUpPopup::OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                             int layerIndex) {
    // Only the celebration animator is handled here; events from any other animator go to the base
    // class.
    if (&animator != m_animator.Get()) {
        Popup::OnAnimationComplete(animator, stateInfo, layerIndex);
        return;
    }
    // Once the popup is no longer open, any finished state of this animator closes it at once.
    // While it is open, states other than CelebrationClose are ignored.
    if (CurrentState() != State::Open) {
        CloseNow();
    } else if (stateInfo.name == "CelebrationClose") {
        m_state = FlowState::Closing;
        // A view that came up over the celebration meanwhile, as the welcome back does, must not keep it: refused, it
        // would stay behind with nothing left to play, its backdrop taking every tap.
        if (CanClose()) {
            Close();
        } else {
            CloseNow();
        }
    }
}

void ExpGainedPopup::Describe(engine::Type<ExpGainedPopup>& type) {
    type.Base<Popup>().Field("details", &ExpGainedPopup::m_details);
}

// Calling this again does not restart the count while the total is unchanged, since the details
// view compares totals.
void ExpGainedPopup::Populate() {
    if (m_details) {
        m_details->Populate();
    }
}

bool ExpGainedPopup::BackPressed() {
    engine::LogInfo("ExpGainedPopup:BackPressed()");
    Close();
    return true;
}

} // namespace vusk::game
