#pragma once

namespace vusk::engine {

/// Work that ends on a later frame. It is shared by shared_ptr, and a routine can `co_await` that pointer.
class Operation {
public:
    virtual ~Operation() = default;

    bool IsDone() const { return m_done; }

    /// From 0 to 1.
    virtual float Progress() const { return m_done ? 1 : 0; }

    /// For whoever does the work.
    void Complete() { m_done = true; }

private:
    bool m_done = false;
};

} // namespace vusk::engine
