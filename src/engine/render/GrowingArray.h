#pragma once

#include <span>
#include <vector>

namespace vusk::engine {

/// An array that is refilled every frame. Unlike a vector it hands out room without first setting it to zero, which
/// would double the cost of writing a frame's vertices.
template <class T>
class GrowingArray {
public:
    /// Room for `count` more elements, which the caller must write before it extends the array again.
    T* Extend(std::size_t count) {
        m_size += count;
        if (m_size > m_storage.size()) {
            m_storage.resize(m_size + m_size / 2);
        }
        return m_storage.data() + (m_size - count);
    }

    void Clear() { m_size = 0; }
    std::size_t Size() const { return m_size; }
    std::span<const T> Elements() const { return {m_storage.data(), m_size}; }

private:
    std::vector<T> m_storage;
    std::size_t m_size = 0;
};

} // namespace vusk::engine
