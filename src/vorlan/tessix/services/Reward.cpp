/*
 * Turns the platform's JSON into a Reward and back into the form that is stored. Reading is
 * lenient: a value that is no object is refused, while missing parts leave their defaults. Both
 * directions share their key names, which must stay in step for a stored reward to be read again.
 */
#include "vorlan/tessix/services/Reward.h"

#include "vorlan/tessix/Helpers.h"

namespace vusk::Vorlan::Tessix {
namespace {

std::optional<std::int32_t> OptionalInt(const JsonObject& tree, std::string_view key) {
    // Starts empty, so a missing key gives nothing, which differs from a rank of 0.
    std::optional<std::int64_t> value;
    Helpers::TryGetTypedValue(tree, key, value);
    return value ? std::optional(static_cast<std::int32_t>(*value)) : std::nullopt;
}

} // namespace

std::shared_ptr<Reward> Reward::CreateFromDataTree(const JsonValue& dataTree) {
    const JsonObject* tree = dataTree.AsObject();
    if (!tree) {
        return nullptr;
    }
    auto reward = std::make_shared<Reward>();
    if (const JsonArray* items = MemberOf(*tree, "items").AsArray()) {
        for (const JsonValue& item : *items) {
            if (const JsonObject* object = item.AsObject()) {
                reward->AddItem(*object);
            }
        }
    }
    reward->MinRank = OptionalInt(*tree, "lb_min_rank");
    reward->MaxRank = OptionalInt(*tree, "lb_max_rank");
    reward->Partition = OptionalInt(*tree, "lb_partition");
    Helpers::TryGetTypedValue(*tree, "guid", reward->GUID);
    return reward;
}

void Reward::AddItem(const JsonObject& dataTree) {
    Item item;
    Helpers::TryGetTypedValue(dataTree, "type", item.Type);
    Helpers::TryGetTypedValue(dataTree, "amount", item.Quantity);
    // Read into a local first, so Data is set only when the read succeeds.
    if (std::string data; Helpers::TryGetTypedValue(dataTree, "data", data)) {
        item.Data = std::move(data);
    }
    m_items.push_back(std::move(item));
}

JsonObject Reward::ToDataTree() const {
    JsonObject tree;
    // A rank or partition without a value gets no key: with ranks 1 and 10 and no partition,
    // "lb_partition" is left out.
    for (const auto& [key, value] :
         {std::pair{"lb_min_rank", MinRank}, {"lb_max_rank", MaxRank}, {"lb_partition", Partition}}) {
        if (value) {
            tree.insert_or_assign(key, *value);
        }
    }
    JsonArray items;
    for (const Item& item : m_items) {
        items.emplace_back(JsonObject{
            {"type", item.Type}, {"amount", item.Quantity}, {"data", item.Data ? JsonValue(*item.Data) : JsonValue()}});
    }
    tree.insert_or_assign("items", std::move(items));
    return tree;
}

} // namespace vusk::Vorlan::Tessix
