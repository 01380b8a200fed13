#pragma once

#include "base/Tracked.h"

#include <memory>

namespace vusk::engine {

/// Base of scenes, nodes and components. The engine owns them all.
///
/// A plain pointer or reference to an object is good until the end of the frame. To keep one longer, use Ref or Pin.
class Object : public Tracked {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// Destroys this, and all that it holds, at the end of the frame. Until then it works as before.
    void Destroy();
    bool IsDestroyPending() const { return m_destroyPending; }

    /// Only something that holds a Pin can see this true.
    bool IsDestroyed() const { return !Token().IsAlive(); }

protected:
    /// Hands a new object to the engine.
    template <class T>
    static T& Adopt(std::unique_ptr<T> object) {
        T& adopted = *object;
        adopted.m_self.reset(static_cast<Object*>(object.release()));
        return adopted;
    }

private:
    template <class T>
    friend class Pin;
    friend class Lifecycle;

    std::shared_ptr<Object> m_self;
    bool m_destroyPending = false;
};

} // namespace vusk::engine
