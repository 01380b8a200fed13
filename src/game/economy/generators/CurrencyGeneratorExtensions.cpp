/*
 * Turns one tap into a purchase: the context picks the number of levels, the room prices them, the
 * wallet is charged, and the room's count grows only if the charge went through.
 */
#include "game/economy/generators/CurrencyGeneratorExtensions.h"

#include "game/dungeon/EnvironmentManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Wallet.h"

namespace vusk::game::CurrencyGeneratorExtensions {

void Multibuy(CurrencyGenerator& room) {
    if (const auto dungeon = EnvironmentManager::Instance()) {
        Multibuy(room, dungeon->Context());
    } else {
        Multibuy(room, EnvironmentContext());
    }
}

void Multibuy(CurrencyGenerator& room, const EnvironmentContext& context) {
    int amount = context.MultiBuyValue();
    double cost = 0;
    if (context.MultiBuyStage() == EnvironmentContext::MultiBuyStages::Max) {
        amount = room.GetMaxAfford(cost);
    } else {
        cost = room.GetPrice(amount);
    }
    // Read before Purchase raises the count, so the first levels of a room are tracked as an
    // unlock.
    const auto reason =
        room.Count() == 0 ? EconomyTracking::Context::Room_Unlock : EconomyTracking::Context::Room_Upgrade;
    if (room.Manager().Gold().Spend(cost, reason)) {
        room.Purchase(amount);
    }
}

} // namespace vusk::game::CurrencyGeneratorExtensions
