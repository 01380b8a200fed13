#pragma once

#include <string>

namespace vusk::game {

/// Anything that the player collects from chests and levels with duplicates: monsters, traps, spell cards, pets and
/// relics.
class ICollectable {
public:
    virtual ~ICollectable() = default;

    /// The identifier of its definition.
    virtual std::string Id() const = 0;
};

} // namespace vusk::game
