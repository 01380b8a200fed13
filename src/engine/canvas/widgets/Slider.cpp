/*
 * Shows a number as its share of a range, through a fill, a handle or both, and turns a share on
 * the rail back into a number.
 */
#include "engine/canvas/widgets/Slider.h"

#include "engine/canvas/Image.h"
#include "engine/content/Type.h"

namespace vusk::engine {

void Slider::Describe(Type<Slider>& type) {
    type.Base<Track>()
        .Field("fill", &Slider::m_fill)
        .Field("handle", &Slider::m_handle)
        .Field("min", &Slider::m_min)
        .Field("max", &Slider::m_max)
        .Field("wholeNumbers", &Slider::m_wholeNumbers);
}

void Slider::SetRange(float min, float max) {
    m_min = min;
    m_max = max;
    // Puts the old value through Limit again: 8 becomes 5 when the range shrinks to 0 to 5, and
    // listeners hear of it.
    SetValue(Value());
}

float Slider::Limit(float value) const {
    // Clamping comes after rounding, so rounding cannot push the value past a bound. If min
    // exceeds max, min wins.
    return std::max(m_min, std::min(m_wholeNumbers ? std::round(value) : value, m_max));
}

void Slider::ShowValue() {
    const float share = NormalisedValue();
    if (m_fill) {
        auto* image = m_fill->GetComponent<Image>();
        if (image && image->GetFillMethod() != FillMethod::None) {
            image->SetFillAmount(share);
        } else {
            Span(*m_fill, 0, share);
        }
    }
    if (m_handle) {
        // Equal shares make the anchors meet along the axis, so the handle keeps its own length.
        Span(*m_handle, share, share);
    }
}

const RectTransform& Slider::Rail() const {
    const RectTransform* part = (m_handle ? m_handle : m_fill).Get();
    return part && part->Parent() ? *part->Parent() : GetRect();
}

} // namespace vusk::engine
