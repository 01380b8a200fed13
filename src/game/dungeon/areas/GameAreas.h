#pragma once

#include "base/Enum.h"
#include "game/ui/bars/BadgeTypes.h"

namespace vusk::game {

/// A feature that the player's first steps unlock one by one. The names are stored in the profile and the numbers
/// appear in the tutorial's content, so neither ever changes. Invalid is what a component follows before it is set up;
/// it has a state like the rest.
VUSK_ENUM(GameAreas, Invalid = -1, Prestige = 0, Inbox = 1, MonsterCollection = 2, IVIWheel = 3, Missions = 4,
          FreeChest = 5, PvERaids = 6, PvPRaids = 7, RoomDefenders = 8, IAPStore = 9, Multibuy = 10, BasicPresents = 11,
          IVIPresents = 12, LocationNavigation = 13, MusicOnBoot = 14, RaidedMessages = 15, SoftCurrency = 16,
          DailyLogin = 17, EventHub = 18, EventPaginatedPopup = 19, LadderRewards = 20);

/// What a feature's buttons show of it: whether it is unlocked, whether it calls for attention, and its badge.
class IGameAreaState {
public:
    virtual ~IGameAreaState() = default;

    virtual GameAreas GameArea() const = 0;
    virtual BadgeTypes BadgeType() const = 0;
    /// The number on a Count badge; -1 where no number applies.
    virtual int BadgeCount() const = 0;
    virtual bool IsCTA() const = 0;
    virtual bool IsAvailable() const = 0;
};

} // namespace vusk::game
