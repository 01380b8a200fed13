#pragma once

#include "base/Format.h"
#include "game/debug/DebugWidgets.h"
#include "game/spells/SpellDefinition.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// What the tabs for monsters, traps and spell cards do alike, to any collectable of the three.
namespace vusk::game::DebugCollectables {

/// Owned ones first, each group by identifier.
template <class T>
void SortOwnedFirst(std::vector<std::shared_ptr<T>>& items) {
    std::ranges::stable_sort(items, [](const auto& left, const auto& right) {
        if (left->IsOwned() != right->IsOwned()) {
            return left->IsOwned();
        }
        return left->Id() < right->Id();
    });
}

/// "[X]" and the name for an owned one, "[]" and the name for another.
template <class T>
std::string Label(const T& item, std::string_view name) {
    return Format("{0}{1}", item.IsOwned() ? "[X]" : "[]", name);
}

template <class T>
void UnlockAll(const std::vector<std::shared_ptr<T>>& items) {
    for (const auto& item : items) {
        if (item->CanBeUnlocked()) {
            item->Unlock();
        }
    }
}

/// Unlocks each that can be, then gives one duplicate to each not owned: that adopts an unlocked one and leaves one
/// that is still locked as it was.
template <class T>
void BuyAll(const std::vector<std::shared_ptr<T>>& items) {
    for (const auto& item : items) {
        if (item->CanBeUnlocked()) {
            item->Unlock();
        }
        if (!item->IsOwned()) {
            item->AddDuplicates(1);
        }
    }
}

/// Runs the action as many times as the input says; false, doing nothing, when it holds no whole number.
template <class Action>
bool RepeatFromInput(const engine::Ref<engine::InputField>& input, Action action) {
    const std::optional<int> times = InputInt(input);
    for (int time = 0; times && time < *times; ++time) {
        action();
    }
    return times.has_value();
}

/// The spell's row, or none for the empty row of a spell that does nothing, which has no description.
inline const SpellDefinition* SpellOrNone(const SpellDefinition& spell) {
    return spell.ID().empty() ? nullptr : &spell;
}

/// A location drawn among the unlocked ones and a room among its unlocked rooms, when the player owns that room;
/// nothing when the draw lands elsewhere or nothing is unlocked.
std::optional<std::pair<int, int>> RandomOwnedRoom();

} // namespace vusk::game::DebugCollectables
