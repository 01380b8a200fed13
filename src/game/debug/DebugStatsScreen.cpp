/*
 * Fills a tab with the player's lifetime figures and, on request, the list of their purchases.
 * Populate runs whenever the tab is enabled and again after the history is cleared, so the figures
 * are read anew each time and nothing is cached here. The purchase list is built separately, at
 * the moment its switch is turned on. Nothing is shown or cleared while LifetimeStats has no
 * instance.
 */
#include "game/debug/DebugStatsScreen.h"

#include "base/Culture.h"
#include "base/Format.h"
#include "engine/canvas/text/Text.h"
#include "engine/scene/Node.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/debug/DebugWidgets.h"
#include "game/profile/Profile.h"
#include "game/profile/stats/LifetimeStats.h"
#include "game/profile/stats/PurchaseStats.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/widgets/ZVKButton.h"

#include <cmath>

namespace vusk::game {
namespace {

std::string Amount(double amount) {
    return NumberFormatter::CurrencyToString(amount, 2, true, false);
}

/// A play time as a duration and, below it, the seconds cut (not rounded) to one decimal.
std::string Seconds(double seconds) {
    // For 75.68 the product 756.8 is cut to 756 and gives 75.6. Both the duration and the figure
    // in brackets are made from this cut value, so the two agree.
    const double cut = std::trunc(seconds * 10) / 10;
    return Format("{0} ({1})", TimeFormatter::TimeToString(cut, 0), cut);
}

} // namespace

void DebugStatsScreen::Describe(engine::Type<DebugStatsScreen>& type) {
    type.Field("statsText", &DebugStatsScreen::m_statsText)
        .Field("maxRoomUpgradesText", &DebugStatsScreen::m_maxRoomUpgradesText)
        .Field("showPurchasesButton", &DebugStatsScreen::m_showPurchasesButton)
        .Field("purchasesText", &DebugStatsScreen::m_purchasesText)
        .Action("ShowPurchasesButtonPressed", &DebugStatsScreen::ShowPurchasesButtonPressed)
        .Action("_OnClearPurchaseHistory", &DebugStatsScreen::_OnClearPurchaseHistory);
}

// Leaves both texts as they are when there are no stats. The purchase manager is optional by
// comparison: without it only the ladder index falls back to 0.
void DebugStatsScreen::Populate() {
    const auto stats = LifetimeStats::Instance();
    if (!stats) {
        return;
    }
    const auto purchases = ManagerCollection::Get<PurchaseManager>();
    // The arguments follow the numbers in the format string, so a new figure needs both a
    // placeholder and an argument at the same position. The average spending is cut to two
    // decimals, not rounded: 12.349 becomes 1234.9, then 1234, then 12.34.
    ShowText(m_statsText,
             Format("Prestiges: {0}   Room upgrades: {1}\nAudits completed: {2}   Monster upgrades: {3}\n"
                    "Gold: {4}   Gems: {5}   Prestige: {6}   Keys: {7}\nActions: {8}   Wheel spins: {9}\n"
                    "Highest location: {10}   Highest room: {11}\nPvP won: {12}   Audits won: {13}\n"
                    "Highest tier: {14}   Highest rank: {15}\nPlayed: {16}\nGem pack ladder: {17}\n"
                    "Purchases: {18}   Average spending: {19}",
                    stats->LifetimePrestiges(), stats->LifetimeRoomUpgrades(), stats->LifetimePVERaidsCompleted(),
                    stats->LifetimeDefenderUpgrades(), Amount(stats->LifetimeSoftCurrency()),
                    Amount(stats->LifetimePremiumCurrency()), Amount(stats->LifetimePrestigeCurrency()),
                    Amount(stats->LifetimeRaidKeyCurrency()), stats->LifetimeActions(), stats->LifetimeIVICompletions(),
                    stats->HighestOwnedEnvironment(), stats->HighestRoomIndex(), stats->TotalPVPRaidsWon(),
                    stats->TotalAuditRaidsWon(), stats->LifetimeHighestOnlineTier(), stats->LifetimeHighestOnlineRank(),
                    Seconds(stats->TotalSeconds()), purchases ? purchases->DiscoutLadderIndex() : 0,
                    stats->LifetimePurchases(),
                    std::trunc(stats->LifetimePurchaseStats().AverageSpendings() * 100) / 100));
    // One line for each rarity in the map; an empty map clears the text.
    std::string rooms;
    for (const auto& [rarity, count] : stats->MaxRoomUpgrades()) {
        rooms += Format("Max {0} Upgraded Rooms: {1}\n", ToString(rarity), count);
    }
    ShowText(m_maxRoomUpgradesText, rooms);
}

void DebugStatsScreen::ShowPurchasesButtonPressed() {
    // The switch is flipped before the stats are checked, so the button and the visibility of the
    // text stay in step even when there is nothing to list.
    const bool shown = FlipSwitch(m_showPurchasesButton);
    const auto stats = LifetimeStats::Instance();
    if (m_purchasesText) {
        m_purchasesText->GetNode().SetActive(shown);
    }
    // Hiding needs no new text, so the list is only built on the way to being shown.
    if (!shown || !stats) {
        return;
    }
    std::string lines;
    for (const PurchaseStats::PurchaseInfo& purchase : stats->LifetimePurchaseStats().Purchases()) {
        lines += Format("{0} ({1}) costs {2}, bought {3} times:\n", purchase.Identifier, purchase.PurchasingName,
                        purchase.PurchaseCost, purchase.PurchaseCount());
        for (const double stamp : purchase.PurchasedTimeStamps) {
            // The stamps are Unix seconds and are turned into local time first, so that the date
            // and the time of day both follow the device's zone as well as its culture.
            const DateTime local = DateTime::FromUnixSeconds(stamp).ToLocalTime();
            lines += Format("\t{0} @ {1}\n", Culture::Device().ShortDate(local), Culture::Device().ShortTime(local));
        }
    }
    ShowText(m_purchasesText, lines);
}

void DebugStatsScreen::_OnClearPurchaseHistory() {
    const auto stats = LifetimeStats::Instance();
    if (!stats) {
        return;
    }
    // The stats and the purchase stats inside them are cleared separately and queued for saving
    // separately. Leaving out either half would let the two disagree about the history.
    stats->DEBUG_ClearPurchases();
    stats->LifetimePurchaseStats().ClearPurchases();
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(&stats->LifetimePurchaseStats());
        profile->QueueSave(stats.Get());
    }
    Populate();
}

} // namespace vusk::game
