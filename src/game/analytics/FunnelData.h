#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// A path through the game whose steps are counted, to see where players give up.
// TODO(analytics): the funnels' definitions and their stored progress.
struct FunnelData {
    VUSK_NESTED_ENUM(FunnelType, NUF, RoomsUnlocked, Prestiges, Monsters, EnableNotifications, Monetization, Social,
                     RateGame, IVI, FirstTimeOffer, Traps, Spellcards, LTEAcquire, LTEFOMO, DailyLogins, AutoTap,
                     Subscription, MonthlyCard, Boot);
};

} // namespace vusk::game
