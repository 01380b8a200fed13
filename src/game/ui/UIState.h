#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// A layout of the permanent bars, as a popup or section asks for it. Scene data stores it by number.
VUSK_ENUM(UIState, DontChange = 0, ShowOnlyTopBar = 1, ShowOnlyBottomBar = 2, ShowBothBars = 3, ShowNoBars = 4,
          ShowOnlyTopBarWallet = 5, ShowTopWalletAndBottomBar = 6, ShowTopCurrencyAndBottomBar = 7,
          ShowOnlyTopBarCurrency = 8, ShowOnlyTopBarCurrencyNoInteract = 9, ShowTopCurrencyAndBottomBarNoInteract = 10,
          ShowTopCurrencyNoWheel = 11);

/// The parts of the bars that are visible. The top bar reads all but BottomBar.
VUSK_ENUM(UIStateFlags, None = 0, Currency = 1, TopBarInteractive = 2, LimitedTimeOffer = 4, Wheel = 8, WheelIfCTA = 16,
          NavigationBar = 32, BottomBar = 256, NoPoison = 512);
VUSK_FLAGS(UIStateFlags);

/// What a layout shows. DontChange, and any value outside the table, show nothing.
UIStateFlags ToFlags(UIState state);

} // namespace vusk::game
