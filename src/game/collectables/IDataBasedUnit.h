#pragma once

#include <string>

namespace vusk::game {

/// A unit made from one row of game data.
class IDataBasedUnit {
public:
    virtual ~IDataBasedUnit() = default;

    /// The identifier of its row.
    virtual std::string Id() const = 0;
};

} // namespace vusk::game
