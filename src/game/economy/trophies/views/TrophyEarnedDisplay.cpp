/*
 * Plays a trophy's animation and sound when the trophy manager reports one, and cancels the
 * animation when the player moves on. Initialise subscribes to the managers it finds and Shutdown
 * unsubscribes in the same way. HandleTrophyEarned records the location on show, and
 * OnEnvironmentChanged compares against that record to decide whether to cancel. Both starting and
 * cancelling clear the old triggers first.
 */
#include "game/economy/trophies/views/TrophyEarnedDisplay.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/sprites/OnDemandAnimator.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/economy/trophies/TrophyManager.h"
#include "game/ui/SceneTransitionManager.h"

namespace vusk::game {

namespace {

constexpr int TROPHY_SOUNDS = 830;

} // namespace

void TrophyEarnedDisplay::Describe(engine::Type<TrophyEarnedDisplay>& type) {
    type.Field("trophiesAnimator", &TrophyEarnedDisplay::m_trophiesAnimator);
}

void TrophyEarnedDisplay::Initialise() {
    GetNode().SetActive(true);
    if (const auto trophies = ManagerCollection::Get<TrophyManager>()) {
        trophies->OnTrophyEarned.Add(this, &TrophyEarnedDisplay::HandleTrophyEarned);
    }
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->OnSectionEntered.Add(this, &TrophyEarnedDisplay::OnSectionEntered);
        // Popups share the handler of sections, which ignores the type it is given, as either one
        // ends the celebration.
        scenes->OnPopupShown.Add(this, &TrophyEarnedDisplay::OnSectionEntered);
    }
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.Add(this, &TrophyEarnedDisplay::OnPrestige);
    }
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.Add(this, &TrophyEarnedDisplay::OnEnvironmentChanged);
    }
    // The order must follow the numbers of CurrencyGeneratorRarity, which index this array. The
    // default id in Bronze's place marks a rarity without an animation; until this line runs all
    // four are default, and HandleTrophyEarned does nothing.
    m_trophyAnimationIds = {engine::AnimatorId(), engine::AnimatorId("Silver"), engine::AnimatorId("Gold"),
                            engine::AnimatorId("Platinum")};
    m_cancelId = engine::AnimatorId("Cancel");
}

void TrophyEarnedDisplay::Shutdown() {
    if (const auto trophies = ManagerCollection::Get<TrophyManager>()) {
        trophies->OnTrophyEarned.RemoveAll(this);
    }
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->OnSectionEntered.RemoveAll(this);
        scenes->OnPopupShown.RemoveAll(this);
    }
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.RemoveAll(this);
    }
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.RemoveAll(this);
    }
}

void TrophyEarnedDisplay::HandleTrophyEarned(int location, CurrencyGeneratorRarity rarity,
                                             CurrencyGeneratorRarity roomWasBefore) {
    const auto index = static_cast<std::size_t>(rarity);
    // The size test must stand before the lookup, which would otherwise read outside the array. A
    // call turned away here leaves a running display and its recorded location alone.
    if (rarity < roomWasBefore || index >= m_trophyAnimationIds.size() ||
        m_trophyAnimationIds[index] == engine::AnimatorId()) {
        return;
    }
    // Clears the other trophies' triggers and any Cancel left set, so that the new trophy's
    // trigger is the one that stands.
    ResetTriggers();
    if (m_trophiesAnimator) {
        m_trophiesAnimator->SetTrigger(m_trophyAnimationIds[index]);
    }
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        // The keys follow the rarity's number: Silver, at 1, plays 831 and Platinum, at 3, plays
        // 833. A new rarity needs its key at the next number.
        sounds->PlaySoundType(static_cast<SFXAudioKey>(TROPHY_SOUNDS + static_cast<int>(rarity)));
    }
    m_displayingForEnvironmentIndex = location;
}

void TrophyEarnedDisplay::ResetTriggers() {
    if (m_trophiesAnimator) {
        // Starts at 1 to pass over Bronze's default id, which names no trigger.
        for (std::size_t rarity = 1; rarity < m_trophyAnimationIds.size(); ++rarity) {
            m_trophiesAnimator->ResetTrigger(m_trophyAnimationIds[rarity]);
        }
        m_trophiesAnimator->ResetTrigger(m_cancelId);
    }
}

void TrophyEarnedDisplay::CancelAndDisableDisplay() {
    // An animator that isn't enabled gets no Cancel, which could otherwise stay set until a later
    // celebration. The recorded location is cleared in either case.
    if (m_trophiesAnimator && m_trophiesAnimator->IsAnimatorEnabled()) {
        ResetTriggers();
        m_trophiesAnimator->SetTrigger(m_cancelId);
    }
    m_displayingForEnvironmentIndex = INVALID_INDEX;
}

void TrophyEarnedDisplay::OnSectionEntered(PopupType /*section*/) {
    CancelAndDisableDisplay();
}

void TrophyEarnedDisplay::OnPrestige() {
    CancelAndDisableDisplay();
}

void TrophyEarnedDisplay::OnEnvironmentChanged() {
    const auto dungeon = EnvironmentManager::Instance();
    // With location 2 on show, a change to 2 lets the animation run on and a change to 3 cancels
    // it. When nothing is on show the record is -1, which differs from any real location, and the
    // cancel is harmless to repeat.
    if (dungeon && dungeon->CurrentEnvironmentIndex() != m_displayingForEnvironmentIndex) {
        CancelAndDisableDisplay();
    }
}

} // namespace vusk::game
