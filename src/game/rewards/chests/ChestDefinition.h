#pragma once

#include "game/app/data/Database.h"
#include "game/profile/Currency.h"

namespace vusk::game {

/// The kind of a chest: it chooses pictures, colours, names, sounds and the opening animation.
VUSK_ENUM(ChestType, None = 0, Wooden = 1, Metallic = 2, Golden = 3, Super = 4, Mega = 5, Hyper = 6, Ultra = 7,
          GiftBox = 8, EventTier1 = 9, EventTier2 = 10, EventTier3 = 11, EventTier4 = 12, EventTier5 = 13);

/// Where a chest comes from.
VUSK_ENUM(ChestMode, None = 0, AuditRaid = 1, Key = 2, Store = 3, Tournament = 4, Inbox = 5, Event = 6, Free = 7);

/// One row of the chest table: the kind of a chest, the reward it rolls and, for chests that are sold, the price.
class ChestDefinition : public DatabaseDefinition {
public:
    static void Describe(engine::Type<ChestDefinition>& type);

    ChestDefinition() = default;
    ChestDefinition(std::string id, ChestType type, ChestMode mode, std::string rewardId = "none", double cost = 0,
                    Currency currency = Currency::NumCurrencies)
        : m_chestId(std::move(id)),
          m_type(type),
          m_rewardId(std::move(rewardId)),
          m_purchaseCost(cost),
          m_costCurrencyType(currency),
          m_chestMode(mode) {}

    std::string ID() const override { return m_chestId; }
    ChestType Type() const { return m_type; }
    const std::string& RewardID() const { return m_rewardId; }
    double PurchaseCost() const { return m_purchaseCost; }
    /// NumCurrencies when the chest is not sold.
    Currency PurchaseCurrency() const { return m_costCurrencyType; }
    ChestMode GetChestMode() const { return m_chestMode; }

private:
    std::string m_chestId;
    ChestType m_type = ChestType::None;
    std::string m_rewardId;
    double m_purchaseCost = 0;
    Currency m_costCurrencyType = Currency::NumCurrencies;
    ChestMode m_chestMode = ChestMode::None;
};

/// A row made in code for a chest around contents that are already rolled.
class FakeChestDefinition final : public ChestDefinition {
public:
    FakeChestDefinition(std::string id, ChestType type, ChestMode mode) : ChestDefinition(std::move(id), type, mode) {}
};

class ChestDatabase final : public SerializableDatabase<ChestDefinition> {
public:
    static constexpr std::string_view ResourcesDataFile = "Data/ChestDatabase";
};

} // namespace vusk::game
