#pragma once

#include "engine/canvas/RectTransform.h"

#include <utility>

namespace vusk::engine {

/// A component that works with its node's rectangle. On a node without one, it fills the parent's.
///
/// A subclass that overrides a callback must call its base's.
class Widget : public Component {
public:
    RectTransform& GetRect() const {
        if (!m_rect) {
            m_rect = RectTransform::Of(GetNode());
        }
        return *m_rect;
    }

    /// The rectangle has another size or pivot. Only while active and enabled.
    virtual void OnRectResized() {}

    void OnEnable() override { GetRect(); }

protected:
    /// For setters: stores the value and tells whether it was news.
    template <class T>
    static bool Assign(T& field, T value) {
        if (field == value) {
            return false;
        }
        field = std::move(value);
        return true;
    }

private:
    mutable Ref<RectTransform> m_rect;
};

} // namespace vusk::engine
