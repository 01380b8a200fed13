/*
 * Shows the celebration for one school and holds back the caller's callback until the celebration
 * is closed. Show picks the school's look, stores the callback and starts the animator; a finished
 * animation state then moves it on to the spin while the popup is open. A direct Close, or the
 * wait begun by DelayedClose, runs the callback, tells the mission tracker and closes the faction
 * choice underneath. m_isOpen ties these together: without a Show before it, Close does nothing.
 */
#include "game/pvp/factions/views/FactionJoinedPopup.h"

#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/rewards/missions/MissionTracker.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void FactionJoinedPopup::FactionsTemplate::Describe(engine::Type<FactionsTemplate>& type) {
    type.Field("faction", &FactionsTemplate::faction)
        .Field("sprite", &FactionsTemplate::sprite)
        .Field("factionMask", &FactionsTemplate::factionMask)
        .Field("factionGlow", &FactionsTemplate::factionGlow)
        .Field("color", &FactionsTemplate::color)
        .Field("factionCode", &FactionsTemplate::factionCode);
}

void FactionJoinedPopup::Describe(engine::Type<FactionJoinedPopup>& type) {
    type.Field("animator", &FactionJoinedPopup::m_animator)
        .Field("factionImage", &FactionJoinedPopup::m_factionImage)
        .Field("factionMask", &FactionJoinedPopup::m_factionMask)
        .Field("factionGlow", &FactionJoinedPopup::m_factionGlow)
        .Field("glow", &FactionJoinedPopup::m_glow)
        .Field("factionText", &FactionJoinedPopup::m_factionText)
        .Field("factionsTemplate", &FactionJoinedPopup::m_factionsTemplate)
        .Field("delayedClose", &FactionJoinedPopup::m_delayedClose)
        .Action("Close", &FactionJoinedPopup::Close)
        .Action("DelayedClose", &FactionJoinedPopup::DelayedClose);
}

void FactionJoinedPopup::Show(std::function<void()> callback, Faction faction) {
    GetNode().SetActive(true);
    m_faction = faction;
    // The first entry for this school that has a sprite wins. When none fits, the images and text
    // keep what they had, and the celebration still opens.
    for (const FactionsTemplate& look : m_factionsTemplate) {
        if (look.faction != faction || !look.sprite) {
            continue;
        }
        if (m_factionImage) {
            m_factionImage->SetSprite(look.sprite);
        }
        if (m_factionMask) {
            m_factionMask->SetSprite(look.factionMask);
        }
        if (m_factionGlow) {
            m_factionGlow->SetSprite(look.factionGlow);
        }
        // Alpha 0 gives the glow its school's colour while keeping it invisible until something
        // raises the alpha.
        UIExtensions::SetColor(m_glow.Get(), look.color.WithAlpha(0));
        UIExtensions::SetLocalisedText(m_factionText.Get(), look.factionCode);
        break;
    }
    m_callback = std::move(callback);
    if (engine::Animator* animator = m_animator.Get()) {
        // Both triggers are cleared first, so that one left from an earlier showing cannot compete
        // with the new start.
        animator->ResetTrigger("isStart");
        animator->ResetTrigger("isSpin");
        animator->GetNode().SetActive(true);
        animator->SetTrigger("isStart");
    }
    m_isOpen = true;
}

void FactionJoinedPopup::OnAnimationComplete(engine::Animator& /*animator*/,
                                             const engine::AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    if (m_isOpen && m_animator) {
        m_animator->SetTrigger("isSpin");
    }
}

void FactionJoinedPopup::Close() {
    if (!m_isOpen) {
        return;
    }
    // Cleared before the callback runs, so a second Close from inside it returns at the check
    // above.
    m_isOpen = false;
    // Drops a wait that DelayedClose may still have running when the player closes first.
    StopAllRoutines();
    // The exchange empties m_callback before the call, so one Show leads to at most one run of it.
    if (const auto callback = std::exchange(m_callback, {})) {
        callback();
    }
    if (engine::Animator* animator = m_animator.Get()) {
        animator->ResetTrigger("isStart");
        animator->ResetTrigger("isSpin");
    }
    // Told after the callback, which is where the caller sets the player's school.
    if (MissionTracker* missions = MissionTracker::Get()) {
        missions->PlayerJoinedFaction();
    }
    GetNode().SetActive(false);
    // Last, since closing the choice takes this overlay away with it.
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ClosePopupOrSection(PopupType::FactionSelect);
    }
}

void FactionJoinedPopup::DelayedClose() {
    StartRoutine(CloseLater(m_delayedClose));
}

engine::Routine FactionJoinedPopup::CloseLater(float seconds) {
    // Several waits may run at once; the first to end closes the popup.
    co_await engine::Seconds(seconds);
    Close();
}

} // namespace vusk::game
