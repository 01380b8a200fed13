/*
 * Shows a collectable's duplicates against the number its next level needs, and can count up to
 * the total. Initialise sets the target, the need and the starting value, ShowValue draws them,
 * and OnUpdate moves the value towards the target and redraws. The counting runs only while the
 * shown value is at least 0 and below the target, so the initial -1 keeps a display idle until it
 * is filled.
 */
#include "game/collectables/views/CollectableDuplicateDisplay.h"

#include "engine/Time.h"
#include "engine/canvas/Image.h"
#include "game/app/format/NumberFormatter.h"
#include "game/collectables/ICollectable.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

void CollectableDuplicateDisplay::Describe(engine::Type<CollectableDuplicateDisplay>& type) {
    type.Field("countText", &CollectableDuplicateDisplay::m_countText)
        .Field("fullCountText", &CollectableDuplicateDisplay::m_fullCountText)
        .Field("showFutureValue", &CollectableDuplicateDisplay::m_showFutureValue)
        .Field("fullBarContainer", &CollectableDuplicateDisplay::m_fullBarContainer)
        .Field("progressBarContainer", &CollectableDuplicateDisplay::m_progressBarContainer)
        .Field("bar", &CollectableDuplicateDisplay::m_bar)
        .Field("allowLerp", &CollectableDuplicateDisplay::m_allowLerp)
        .Field("maxButton", &CollectableDuplicateDisplay::m_maxButton)
        .Field("progressText", &CollectableDuplicateDisplay::m_progressText)
        .Field("fullFill", &CollectableDuplicateDisplay::m_fullFill);
}

void CollectableDuplicateDisplay::Initialise(const std::shared_ptr<ICollectable>& collectable, int countToLerp) {
    if (!collectable) {
        return;
    }
    // This must be worked out before the members are overwritten below. The comparison uses the
    // shown value, so a count still under way also counts as a change.
    const bool changed =
        m_current != static_cast<float>(collectable->Duplicates()) || m_collectable.lock() != collectable;
    m_collectable = collectable;

    int lerpCount = countToLerp;
    // With 3 duplicates of an owned collectable and 2 to count, the target is 5. For an unowned
    // one with 0 duplicates and 3 to count, both the target and the count become 2.
    if (countToLerp > 0 && m_showFutureValue) {
        m_target = collectable->Duplicates() + countToLerp;
        if (!collectable->IsOwned()) {
            // The first copy adopts the collectable, and so is no duplicate.
            --m_target;
            --lerpCount;
        }
    } else {
        // Here the duplicates are taken as the final total: with 5 duplicates and 2 to count, the
        // bar runs from 3 to 5.
        m_target = collectable->Duplicates();
    }
    m_current = static_cast<float>(m_target);
    m_max = collectable->DuplicatesRequiredForNextLevel();

    if (!collectable->IsLevelMaxed()) {
        UIExtensions::Hide(m_maxButton);
        UIExtensions::Show(m_progressText);
        UIExtensions::Show(m_fullFill);
        if (countToLerp > 0 && m_allowLerp) {
            // The whole count takes LERP_SECONDS whatever its size, so 2 copies move at 2 per
            // second. A single first copy leaves a count of 0, and the value is drawn once without
            // moving.
            m_lerpPerSecond = static_cast<float>(std::max(lerpCount, 0)) / LERP_SECONDS;
            m_current -= static_cast<float>(std::max(lerpCount, 0));
            ShowValue();
        } else if (changed) {
            ShowValue();
        }
    } else {
        // The current value already equals the target here, so OnUpdate has nothing to count.
        UIExtensions::Show(m_maxButton);
        UIExtensions::Hide(m_progressText);
        UIExtensions::Hide(m_fullFill);
    }
}

void CollectableDuplicateDisplay::ShowValue() {
    // Truncation shows a copy only once it is fully counted: 3.7 reads as 3, while the bar below
    // fills by the exact 3.7.
    const std::string shown = NumberFormatter::ToStringStandard(static_cast<int>(std::trunc(m_current)));
    const std::string max = NumberFormatter::ToStringStandard(m_max);
    UIExtensions::SetText(m_countText.Get(), "{0}/{1}", {shown, max});
    UIExtensions::SetText(m_fullCountText.Get(), "{0}/{1}", {shown, max});
    // A need of 0 is full straight away, while a negative need keeps the progress container
    // visible.
    const bool full = m_max >= 0 && static_cast<int>(std::trunc(m_current)) >= m_max;
    UIExtensions::SetVisible(m_fullBarContainer, full);
    UIExtensions::SetVisible(m_progressBarContainer, !full);
    if (m_bar) {
        // A need of 0 or less (a rarity that does not level) reads as a full bar rather than a division by 0.
        m_bar->SetFillAmount(m_max > 0 ? m_current / static_cast<float>(m_max) : 1.0F);
    }
}

// Initialise shows the button again for a maxed collectable, so this has to be called after it.
void CollectableDuplicateDisplay::HideMaxButton() {
    UIExtensions::Hide(m_maxButton);
    UIExtensions::Show(m_progressText);
}

void CollectableDuplicateDisplay::OnUpdate() {
    if (m_current < 0 || m_current >= static_cast<float>(m_target)) {
        return;
    }
    // The clamp lands exactly on the target even after a long frame, and that equality ends the
    // count.
    m_current = std::clamp(m_current + m_lerpPerSecond * engine::Time::Delta(), 0.0F, static_cast<float>(m_target));
    ShowValue();
}

} // namespace vusk::game
