#pragma once

#include "base/Event.h"

#include <memory>

namespace vusk::game {

class ICollectable;

/// A card of the collection screen, of any kind of collectable: it shows one item, or with none a placeholder, and
/// tells when the player taps it. The monster, trap and spell card cells each implement it.
class CollectionCell {
public:
    virtual ~CollectionCell() = default;

    /// Null for a placeholder.
    virtual void InitialiseCell(const std::shared_ptr<ICollectable>& item) = 0;

    /// Raised with the cell's item; a placeholder raises nothing.
    Event<const std::shared_ptr<ICollectable>&> OnCardSelected;
};

} // namespace vusk::game
