/*
 * Keeps a set of reasons as bits and shows two containers according to it. The show methods add a
 * reason and switch on their own container; both hide methods go through HideAfter, which switches
 * off both once the set is empty. SetEnabled makes the actual change and keeps the node's activity
 * in step.
 */
#include "game/ui/loading/FullScreenDarkenator.h"

#include "engine/content/Type.h"
#include "game/ui/widgets/UIExtensions.h"

namespace vusk::game {

void FullScreenDarkenator::Describe(engine::Type<FullScreenDarkenator>& type) {
    type.Field("darkenatorContainer", &FullScreenDarkenator::m_darkenatorContainer)
        .Field("spinnerContainer", &FullScreenDarkenator::m_spinnerContainer);
}

void FullScreenDarkenator::Initialise() {
    // Hidden directly, since SetEnabled does nothing when its flag is already false, whatever the
    // container shows.
    UIExtensions::Hide(m_darkenatorContainer);
    UIExtensions::Hide(m_spinnerContainer);
    m_isDarkenatorEnabled = false;
    m_isSpinnerEnabled = false;
    GetNode().SetActive(false);
}

void FullScreenDarkenator::ShowDarkenator(DarkenatorFlag flag) {
    m_reasons |= flag;
    SetEnabled(true, m_isDarkenatorEnabled, m_darkenatorContainer);
}

void FullScreenDarkenator::HideDarkenator(DarkenatorFlag flag) {
    HideAfter(flag);
}

void FullScreenDarkenator::ShowSpinner(DarkenatorFlag flag) {
    m_reasons |= flag;
    SetEnabled(true, m_isSpinnerEnabled, m_spinnerContainer);
}

void FullScreenDarkenator::HideSpinner(DarkenatorFlag flag) {
    HideAfter(flag);
}

void FullScreenDarkenator::HideAfter(DarkenatorFlag flag) {
    // With reasons 1 and 4 held the set is 5; dropping 4 leaves 1 and changes nothing, dropping 1
    // then hides both. It is a set, not a count: one hide releases a reason however often it was
    // shown.
    m_reasons = m_reasons & ~flag;
    if (m_reasons != DarkenatorFlag::None) {
        return;
    }
    // The last reason has gone: whatever the others showed goes with it, or a spinner that one flow showed would
    // stay on after another flow's hide emptied the set.
    SetEnabled(false, m_isDarkenatorEnabled, m_darkenatorContainer);
    SetEnabled(false, m_isSpinnerEnabled, m_spinnerContainer);
}

void FullScreenDarkenator::SetEnabled(bool enable, bool& enabled, engine::Ref<engine::Node>& container) {
    if (enable == enabled) {
        return;
    }
    // Refers to one of the two members read below, so it must be written before the node's
    // activity is worked out.
    enabled = enable;
    UIExtensions::SetVisible(container, enable);
    GetNode().SetActive(m_isDarkenatorEnabled || m_isSpinnerEnabled);
}

} // namespace vusk::game
