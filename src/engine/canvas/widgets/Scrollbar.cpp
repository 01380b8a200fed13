/*
 * Places a handle that covers m_size of its rail, and turns the held point back into a value from
 * 0 to 1.
 */
#include "engine/canvas/widgets/Scrollbar.h"

#include "engine/content/Type.h"

namespace vusk::engine {

void Scrollbar::Describe(Type<Scrollbar>& type) {
    type.Base<Track>().Field("handle", &Scrollbar::m_handle).Field("size", &Scrollbar::m_size);
}

void Scrollbar::SetSize(float share) {
    if (Assign(m_size, Clamp01(share))) {
        ShowValue();
    }
}

void Scrollbar::ShowValue() {
    if (m_handle) {
        Span(*m_handle, HandleStart(), HandleStart() + m_size);
    }
}

const RectTransform& Scrollbar::Rail() const {
    return m_handle && m_handle->Parent() ? *m_handle->Parent() : GetRect();
}

void Scrollbar::Grab(float share) {
    const float grip = share - HandleStart();
    // A press beside the handle takes it by its middle, so MoveTo then centres it on the pointer
    // where the rail allows.
    m_grip = grip >= 0 && grip <= m_size ? grip : m_size / 2;
}

void Scrollbar::MoveTo(float share) {
    if (m_size < 1) {
        // The start can travel only 1 - m_size. With size 0.2, a grip of 0.1 and the pointer at
        // 0.5, the value is 0.4 / 0.8 = 0.5. A full-size handle has no travel and would divide by
        // 0.
        SetValue((share - m_grip) / (1 - m_size));
    }
}

} // namespace vusk::engine
