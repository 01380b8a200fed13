#pragma once

#include "base/JsonValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::Vorlan::Tessix {

/// A prize as the platform describes it: items, and for a leaderboard's prizes the ranks and the partition that
/// they are paid to. What an item's type means is the game's business.
class Reward {
public:
    struct Item {
        std::int64_t Type = 0;
        std::int64_t Quantity = 0;
        /// Nothing when the platform sent none.
        std::optional<std::string> Data;
    };

    /// Null without an object.
    static std::shared_ptr<Reward> CreateFromDataTree(const JsonValue& dataTree);
    void AddItem(const JsonObject& dataTree);
    /// The stored form, which leaves out the claim's identifier.
    JsonObject ToDataTree() const;

    const std::vector<Item>& Items() const { return m_items; }

    std::optional<std::int32_t> MinRank;
    std::optional<std::int32_t> MaxRank;
    std::optional<std::int32_t> Partition;
    /// What claims it; empty when the platform gave none.
    std::string GUID;

private:
    std::vector<Item> m_items;
};

using RewardRef = std::shared_ptr<Reward>;

} // namespace vusk::Vorlan::Tessix
