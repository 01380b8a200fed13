/*
 * Reduces a finished audit to a plain result and shows it on one of two tabs. GetResult copies the
 * figures out of the audit. Populate asks the result who won, shows and fills that side, fires its
 * trigger and sound, and stores the outcome. OkayButtonPressed depends on that stored outcome to
 * choose the matching closing trigger, so Populate has to run before the popup is closed.
 */
#include "game/raids/summary/RaidSummaryScreen.h"

#include "engine/animation/Animator.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/raids/Audit.h"
#include "game/raids/IRaidEnvironment.h"
#include "game/raids/RaidingParty.h"
#include "game/raids/summary/RaidSummaryTab.h"
#include "game/ui/widgets/UIExtensions.h"

namespace vusk::game {

void RaidSummaryScreen::Describe(engine::Type<RaidSummaryScreen>& type) {
    type.Base<Popup>()
        .Field("success", &RaidSummaryScreen::m_success)
        .Field("failure", &RaidSummaryScreen::m_failure)
        .Field("animator", &RaidSummaryScreen::m_animator)
        .Action("OkayButtonPressed", &RaidSummaryScreen::OkayButtonPressed);
}

RaidSummaryScreen::Result RaidSummaryScreen::GetResult(const Audit& audit) {
    Result result;
    result.PlayerWasAttacker = audit.PlayerIsAttacker();
    // Without a party both counts stay 0, and a defender with nobody left alive against them
    // counts as the winner.
    if (const auto& party = audit.Party()) {
        result.Alive = static_cast<int>(party->AliveRaiders().size());
        result.Dead = static_cast<int>(party->DeadRaiders().size());
    }
    result.RoomsConquered = audit.RoomIndexReached();
    if (const IRaidEnvironment* location = audit.Environment()) {
        // The room index reached doubles as the number of rooms conquered: with 8 rooms unlocked
        // and index 3 reached, 3 are conquered and 5 are not.
        result.RoomsUnConquered = location->RoomsUnlockedCount() - audit.RoomIndexReached();
        result.RaidEnvironmentIndex = location->Index();
    }
    result.Score = 0;
    result.CurrencyLost = audit.CurrencyLost();
    return result;
}

void RaidSummaryScreen::Populate(const Result& result, std::shared_ptr<Chest> chest) {
    const bool success = result.PlayerSucceeded();
    UIExtensions::SetVisible(m_failure, !success);
    UIExtensions::SetVisible(m_success, success);
    if (success) {
        if (m_success) {
            m_success->Populate(result, std::move(chest));
        }
        if (m_animator) {
            m_animator->SetTrigger(m_victoryTrigger);
        }
        if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
            sounds->PlaySoundType(SFXAudioKey::RaidAIVictory);
        }
    } else {
        if (m_failure) {
            m_failure->Populate(result, std::move(chest));
        }
        if (m_animator) {
            m_animator->SetTrigger(m_ransackedTrigger);
        }
        if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
            sounds->PlaySoundType(SFXAudioKey::RaidAIDefeat);
        }
    }
    m_isSuccess = success;
}

void RaidSummaryScreen::OkayButtonPressed() {
    if (m_animator) {
        m_animator->SetTrigger(m_isSuccess ? m_victoryCloseTrigger : m_ransackedCloseTrigger);
    }
    Close();
}

bool RaidSummaryScreen::BackPressed() {
    // Only the back key waits for this flag; OkayButtonPressed itself does not test it.
    if (m_animationCompleted) {
        OkayButtonPressed();
    }
    // The key counts as handled even while the opening still plays and nothing closes.
    return true;
}

void RaidSummaryScreen::OnAnimationComplete(engine::Animator& /*animator*/,
                                            const engine::AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    m_animationCompleted = true;
}

} // namespace vusk::game
