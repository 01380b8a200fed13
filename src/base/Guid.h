#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vusk {

/// A 128-bit identifier, all zero by default.
struct Guid {
    /// In the order in which they are written.
    std::array<std::uint8_t, 16> bytes{};

    /// A random one (version 4), different on every run whatever the game's seed.
    static Guid NewGuid();
    /// Reads 32 hexadecimal digits, with or without hyphens.
    static std::optional<Guid> Parse(std::string_view text);

    /// Lower case, grouped 8-4-4-4-12.
    std::string ToString() const;

    auto operator<=>(const Guid&) const = default;
};

} // namespace vusk
