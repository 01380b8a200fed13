/*
 * Draws the player's level as an emblem, a text and a bar that count from the experience last seen
 * to the total. Populate fixes the start, the target and the target level and draws the first
 * frame; OnUpdate then advances the clock and redraws until LERP_SECONDS have passed. ShowValue
 * finds the level for the number on show, raises LeveledUp and, when the count ends, stores the
 * target as seen in PlayerLevel, where the next Populate picks it up as its start.
 */
#include "game/economy/level/views/PlayerLevelDetailsPopulator.h"

#include "engine/Time.h"
#include "engine/canvas/Image.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/offers/SubscriptionManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {

void PlayerLevelDetailsPopulator::Describe(engine::Type<PlayerLevelDetailsPopulator>& type) {
    using P = PlayerLevelDetailsPopulator;
    type.Field("levelEmblems", &P::m_levelEmblems)
        .Field("levelEmblemImage", &P::m_levelEmblemImage)
        .Field("xpProgressFill", &P::m_xpProgressFill)
        .Field("progressText", &P::m_progressText)
        .Field("badge", &P::m_badge)
        .Field("subsBadge", &P::m_subsBadge)
        .Action("OpenPopup", &P::OpenPopup);
}

void PlayerLevelDetailsPopulator::Populate() {
    const auto level = ManagerCollection::Get<PlayerLevel>();
    if (!level) {
        return;
    }
    const int oldTarget = m_targetXP;
    m_initialXP = level->ViewedXP();
    m_targetXP = level->TotalXP();
    int unspent = 0;
    int required = 0;
    m_targetLevel = level->DetermineLevel(m_targetXP, unspent, required);
    UIExtensions::SetVisible(m_badge, m_targetLevel != level->ViewedLevel());
    // An unchanged total leaves a running count alone instead of starting it over. Zeroing the
    // next threshold makes the first draw look the level up again.
    if (m_targetXP != oldTarget) {
        m_currentDisplayLevel = 0;
        m_requiredXPAtCurrentDisplayLevel = 0;
        m_totalXpRequiredForNextDisplayLevel = 0;
        m_progressTimeSeconds = 0;
        ShowValue();
    }
    UIExtensions::SetVisible(m_subsBadge, SubscriptionManager::AnyAreActive());
}

void PlayerLevelDetailsPopulator::OnUpdate() {
    if (m_progressTimeSeconds < LERP_SECONDS) {
        m_progressTimeSeconds += engine::Time::Delta();
        ShowValue();
    }
}

void PlayerLevelDetailsPopulator::ShowValue() {
    const auto level = ManagerCollection::Get<PlayerLevel>();
    if (!level) {
        return;
    }
    const float t = std::clamp(m_progressTimeSeconds / LERP_SECONDS, 0.0f, 1.0f);
    // Smoothstep, slow at both ends: t = 0.25 gives about 0.16 and t = 0.5 gives 0.5.
    const float eased = t * t * (3 - 2 * t);
    const float value = m_initialXP + (m_targetXP - m_initialXP) * eased;
    const int shown = static_cast<int>(std::floor(value));
    if (value >= m_totalXpRequiredForNextDisplayLevel) {
        int unspent = 0;
        int required = 0;
        m_currentDisplayLevel = level->DetermineLevel(shown, unspent, required);
        m_requiredXPAtCurrentDisplayLevel = required;
        // With shown = 250, unspent = 50 and required = 200, the next level begins at a total of
        // 400, and the level is looked up again only once the count gets there.
        m_totalXpRequiredForNextDisplayLevel = shown + required - unspent;
    }
    // Holds the event back until the count reaches the target level. It is raised again on later
    // draws while the viewed level still differs, so listeners must cope with repeats.
    if (m_targetLevel != level->ViewedLevel() && m_currentDisplayLevel == m_targetLevel) {
        LeveledUp.Raise(*level);
    }
    if (m_levelEmblemImage && !m_levelEmblems.empty()) {
        // Level 1 takes the first emblem, and so does level 0; levels past the end of the list
        // keep the last one.
        const int emblem = std::clamp(m_currentDisplayLevel - 1, 0, static_cast<int>(m_levelEmblems.size()) - 1);
        m_levelEmblemImage->SetSprite(m_levelEmblems[emblem]);
    }
    if (t >= 1) {
        // Comes before the return below, so that the experience counts as seen even without a bar
        // or a text.
        level->SetViewedXP(m_targetXP);
    }
    if (!m_xpProgressFill || !m_progressText) {
        return;
    }
    const int required = m_requiredXPAtCurrentDisplayLevel;
    if (required < 1 || required == std::numeric_limits<int>::max()) {
        UIExtensions::SetText(m_progressText.Get(), NumberFormatter::ToStringStandard(shown));
        m_xpProgressFill->SetFillAmount(1);
    } else {
        UIExtensions::SetText(m_progressText.Get(),
                              NumberFormatter::ToStringStandard(shown) + "/" +
                                  NumberFormatter::ToStringStandard(m_totalXpRequiredForNextDisplayLevel));
        m_xpProgressFill->SetFillAmount(value / static_cast<float>(m_totalXpRequiredForNextDisplayLevel));
    }
}

void PlayerLevelDetailsPopulator::OpenPopup() {
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ShowPopup(PopupType::PlayerLevel);
    }
    UIExtensions::Hide(m_badge);
}

} // namespace vusk::game
