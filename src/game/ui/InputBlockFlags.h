#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// The reasons for which the interface may ignore the player. Each has one owner, which sets and clears it.
VUSK_ENUM(InputBlockFlags, None = 0, EnvironmentScroll = 1, MonsterCollectionAnim = 2, NameEntryProcessing = 4,
          PopupLoading = 8, IVIWheelSpin = 16, RaidResults = 32, PVPHubProcessing = 64, ExitConfirmation = 128,
          TutorialNavigation = 256);
VUSK_FLAGS(InputBlockFlags);

} // namespace vusk::game
