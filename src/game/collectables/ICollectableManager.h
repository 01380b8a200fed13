#pragma once

#include "game/collectables/ICollectable.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vusk::game {

/// The owner of one kind of collectable. It holds them for the whole run; callers keep weak links.
class ICollectableManager {
public:
    virtual ~ICollectableManager() = default;

    /// Every collectable of the kind, in table order.
    virtual std::vector<std::shared_ptr<ICollectable>> Collectables() const = 0;
    /// A new list of those that can still level.
    std::vector<std::shared_ptr<ICollectable>> GetUnmaxedCollectables() const;
    /// Null when none has that identifier.
    virtual std::shared_ptr<ICollectable> GetCollectableById(std::string_view id) const = 0;
};

} // namespace vusk::game
