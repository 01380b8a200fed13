#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vusk::engine {

/// Stands for the name of a parameter or a state. Names convert by themselves; a constant saves hashing each frame.
class AnimatorId {
public:
    /// Names nothing.
    constexpr AnimatorId() = default;

    constexpr AnimatorId(std::string_view name) : m_hash(2166136261u) {
        for (const char letter : name) {
            m_hash = (m_hash ^ static_cast<std::uint8_t>(letter)) * 16777619u;
        }
    }
    constexpr AnimatorId(const char* name) : AnimatorId(std::string_view(name)) {}
    AnimatorId(const std::string& name) : AnimatorId(std::string_view(name)) {}

    constexpr bool operator==(const AnimatorId&) const = default;

private:
    std::uint32_t m_hash = 0;
};

} // namespace vusk::engine
