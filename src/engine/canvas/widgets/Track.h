#pragma once

#include "base/Event.h"
#include "engine/canvas/widgets/Selectable.h"
#include "engine/scene/Action.h"

namespace vusk::engine {

VUSK_ENUM(TrackDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

/// What sliders and scroll bars have in common: a number that the player changes by pressing or dragging along a line.
class Track : public Selectable, public IDragHandler {
public:
    static void Describe(Type<Track>& type);

    float Value() const { return m_value; }
    void SetValue(float value);
    void SetValueWithoutNotice(float value);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool UsesDragThreshold() const override { return false; }
    void OnEnable() override;

    /// For a change by the player or by code.
    Event<float> OnValueChanged;

protected:
    /// The nearest value that is allowed.
    virtual float Limit(float value) const = 0;
    virtual void ShowValue() = 0;

    /// The rectangle whose length the moving part travels.
    virtual const RectTransform& Rail() const = 0;

    /// `share` is the pointer's place on the rail: 0 at its start, 1 at its end, and beyond those outside it.
    virtual void Grab(float /*share*/) {}
    virtual void MoveTo(float share) = 0;

    /// Anchors a part between two shares of its parent's length.
    void Span(RectTransform& part, float from, float to) const;

private:
    int Axis() const;
    bool IsReversed() const;
    std::optional<float> ShareAt(const PointerEvent& event) const;

    float m_value = 0;
    TrackDirection m_direction = TrackDirection::LeftToRight;
    Action m_onValueChanged;
};

} // namespace vusk::engine
