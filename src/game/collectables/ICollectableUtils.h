#pragma once

#include "base/Random.h"
#include "game/collectables/ICollectable.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vusk::game {

class PetDefinition;

/// The kind of item that an offer or a chest names.
VUSK_ENUM(LimitedTimeOfferType, All = 0, Monster = 1, Trap = 2, SpellCard = 4, Pet = 8, Random = 100);

/// Finds collectables by what offers and chests call them, and draws them by weight.
class ICollectableUtils {
public:
    /// The collectable that an offer or chest item names; a fresh pet placeholder for `Pet`, whatever the id; null for
    /// `All`, `Random`, or an id that names nothing.
    static std::shared_ptr<ICollectable> GetCollectable(LimitedTimeOfferType type, std::string_view id);

    /// An owned item weighs its weight, any other its first-time weight.
    static int GetWeight(const ICollectable& item) { return item.IsOwned() ? item.Weight() : item.FirstTimeWeight(); }

    /// A pick by weight: null from an empty list, or when every weight is 0; a list of one gives its item without a
    /// draw. An item of weight 0 is never drawn from a longer list.
    template <class T>
    static std::shared_ptr<T> GetRandom(const std::vector<std::shared_ptr<T>>& items, vusk::Random& random) {
        if (items.empty()) {
            return nullptr;
        }
        if (items.size() == 1) {
            return items.front();
        }
        int sum = 0;
        for (const auto& item : items) {
            sum += GetWeight(*item);
        }
        const int drawn = sum > 0 ? random.Range(0, sum) : 0;
        int total = 0;
        for (const auto& item : items) {
            total += GetWeight(*item);
            if (drawn < total) {
                return item;
            }
        }
        return nullptr;
    }
};

/// What a pet offer shows in place of a pet: it cannot be owned or levelled, and nothing changes it.
class DummyPet final : public ICollectable {
public:
    std::string Id() const override { return "pet_pig"; }
    /// The pig's row, none without a pet manager.
    std::shared_ptr<const PetDefinition> Definition() const;
    int FirstTimeWeight() const override { return 1; }
    int Weight() const override { return 1; }
};

} // namespace vusk::game
