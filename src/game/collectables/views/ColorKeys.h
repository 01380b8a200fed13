#pragma once

#include "base/Enum.h"
#include "engine/math/Color.h"

namespace vusk::game {

/// The fixed colours of the collection screens: the trims of the four metals, the label colours of each rarity and
/// the portrait tints of a revealed and an unrevealed card.
class ColorKeys {
public:
    VUSK_NESTED_ENUM(ColorNames, Bronze = 0, Silver = 1, Gold = 2, Platinum = 3, CommonText = 4, RareText = 5,
                     EpicText = 6, OpaquePortrait = 7, TransparentPortrait = 8);

    /// Opaque white for a name outside the table.
    static engine::Color GetColourValue(ColorNames name);
};

} // namespace vusk::game
