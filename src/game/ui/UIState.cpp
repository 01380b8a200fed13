/*
 * Looks up which parts of the bars a layout shows, in a constant table that holds one set of flags
 * per layout number.
 */
#include "game/ui/UIState.h"

#include <array>

namespace vusk::game {

UIStateFlags ToFlags(UIState state) {
    using enum UIStateFlags;
    constexpr UIStateFlags TOP = Currency | TopBarInteractive | LimitedTimeOffer | Wheel;
    // Indexed by the layout's number less one.
    constexpr std::array<UIStateFlags, 11> TABLE{
        TOP | NavigationBar,
        BottomBar,
        TOP | NavigationBar | BottomBar,
        None,
        TOP,
        TOP | BottomBar,
        Currency | TopBarInteractive | WheelIfCTA | BottomBar,
        Currency | TopBarInteractive | WheelIfCTA,
        Currency,
        Currency | BottomBar,
        Currency | TopBarInteractive | BottomBar,
    };
    // Layout 7 reads entry 6, while DontChange gives -1 and 12 gives 11, both outside the table,
    // hence None.
    const int index = static_cast<int>(state) - 1;
    return index >= 0 && index < static_cast<int>(TABLE.size()) ? TABLE[index] : None;
}

} // namespace vusk::game
