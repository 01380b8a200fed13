#pragma once

#include "game/raids/summary/IRaidResult.h"

#include <memory>

namespace vusk::game {

/// The outcome of one finished raid, kept until its summary has been shown. Known as RaidSummaryScreen::Result.
struct RaidSummaryResult final : IRaidResult {
    /// False for every audit: the computer's heroes attack the player.
    bool PlayerWasAttacker = false;
    int Alive = 0;
    int Dead = 0;
    int RoomsConquered = 0;
    int RoomsUnConquered = 0;
    int RaidEnvironmentIndex = 0;
    /// Audits score nothing.
    int Score = 0;
    double CurrencyLost = 0;
    std::shared_ptr<game::Chest> RaidChest;

    std::shared_ptr<game::Chest> Chest() const override { return RaidChest; }
    /// An attacker wins with someone left standing; a defender only when nobody is.
    bool PlayerSucceeded() const override { return PlayerWasAttacker ? Alive > 0 : Alive == 0; }
};

} // namespace vusk::game
