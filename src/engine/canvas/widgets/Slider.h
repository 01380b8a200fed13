#pragma once

#include "engine/canvas/widgets/Track.h"

namespace vusk::engine {

/// A number in a range. Without a raycast target below it, it is a progress bar.
///
/// The `fill` is stretched from the start of its parent to the value; if it is an image with a fill method, its fill
/// amount is set instead. The `handle` is anchored at the value. Both are optional.
class Slider : public Track {
public:
    static void Describe(Type<Slider>& type);

    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    void SetRange(float min, float max);
    void SetMinValue(float min) { SetRange(min, m_max); }
    void SetMaxValue(float max) { SetRange(m_min, max); }

    /// The value as a share of the range.
    float NormalisedValue() const { return InverseLerp(m_min, m_max, Value()); }
    void SetNormalisedValue(float share) { SetValue(Lerp(m_min, m_max, share)); }

private:
    float Limit(float value) const override;
    void ShowValue() override;
    const RectTransform& Rail() const override;
    void MoveTo(float share) override { SetNormalisedValue(share); }

    Ref<RectTransform> m_fill;
    Ref<RectTransform> m_handle;
    float m_min = 0;
    float m_max = 1;
    bool m_wholeNumbers = false;
};

} // namespace vusk::engine
