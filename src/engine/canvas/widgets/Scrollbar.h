#pragma once

#include "engine/canvas/widgets/Track.h"

namespace vusk::engine {

/// A value from 0 to 1, shown by a handle that is stretched over a part of its parent.
class Scrollbar : public Track {
public:
    static void Describe(Type<Scrollbar>& type);

    /// The handle's share of the rail.
    float Size() const { return m_size; }
    void SetSize(float share);

private:
    float Limit(float value) const override { return Clamp01(value); }
    void ShowValue() override;
    const RectTransform& Rail() const override;
    void Grab(float share) override;
    void MoveTo(float share) override;

    float HandleStart() const { return Value() * (1 - m_size); }

    Ref<RectTransform> m_handle;
    float m_size = 0.2f;
    float m_grip = 0; ///< From the handle's start to where it is held.
};

} // namespace vusk::engine
