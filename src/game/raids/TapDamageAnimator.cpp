/*
 * Shows one image at a time through a coroutine. PlayNext ends the running Display, hides its
 * image and starts the next; m_displaying tells both which image is up, with -1 for none.
 */
#include "game/raids/TapDamageAnimator.h"

#include "engine/scene/Node.h"

namespace vusk::game {

void TapDamageAnimator::Describe(engine::Type<TapDamageAnimator>& type) {
    type.Field("visibleSeconds", &TapDamageAnimator::m_visibleSeconds).Field("images", &TapDamageAnimator::m_images);
}

int TapDamageAnimator::PlayNext(int previousIndex) {
    m_display.Stop();
    // A stopped Display never reaches its own clean-up, so the image is hidden and the index reset
    // here.
    if (m_displaying >= 0 && m_displaying < static_cast<int>(m_images.size()) && m_images[m_displaying]) {
        m_images[m_displaying]->SetActive(false);
    }
    m_displaying = -1;
    if (m_images.empty()) {
        return 0;
    }
    // With three images, 0 leads to 1 and 2 wraps to 0. An index past the end, left by a flash
    // with more images, also wraps to 0.
    const int next = previousIndex + 1 >= static_cast<int>(m_images.size()) ? 0 : previousIndex + 1;
    m_display = StartRoutine(Display(next));
    return next;
}

engine::Routine TapDamageAnimator::Display(int index) {
    m_displaying = index;
    if (m_images[index]) {
        m_images[index]->SetActive(true);
    }
    co_await engine::Seconds(m_visibleSeconds);
    if (m_images[index]) {
        m_images[index]->SetActive(false);
    }
    m_displaying = -1;
}

} // namespace vusk::game
