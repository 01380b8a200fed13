/*
 * Gives the developers' tabs their store keys, tolerant reads and index arithmetic. A derived tab
 * supplies SaveProfile and LoadProfile; OnCreate triggers the load and SaveNow the save.
 */
#include "game/debug/DebugMenuTab.h"

#include "base/ScopeExit.h"
#include "engine/Diagnostics.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::KeyValueStorage;

// typeid on the object itself yields the derived class, so each tab gets its own name without
// overriding this.
std::string DebugMenuTab::Id() const {
    return engine::ShortTypeName(typeid(*this));
}

std::string DebugMenuTab::ShortName() const {
    std::string name = Id();
    if (name.ends_with("Screen")) {
        name.resize(name.size() - std::string_view("Screen").size());
    }
    return name;
}

int DebugMenuTab::Stepped(int index, int count, bool increment) {
    if (count <= 0) {
        return 0;
    }
    // Adding count keeps the sum from going negative: of 5 entries, a step back from 0 gives (0 +
    // 5 - 1) % 5 = 4, and a step on from 4 gives 0.
    return (Clamped(index, count) + count + (increment ? 1 : -1)) % count;
}

int DebugMenuTab::Clamped(int index, int count) {
    // std::clamp needs a lower bound no greater than the upper, so an empty list is answered
    // first.
    return count <= 0 ? 0 : std::clamp(index, 0, count - 1);
}

void DebugMenuTab::OnCreate() {
    if (!m_profileLoaded) {
        LoadProfile();
        m_profileLoaded = true;
    }
}

std::string DebugMenuTab::Key(std::string_view field) const {
    return ShortName() + "." + std::string(field);
}

int DebugMenuTab::StoredInt(std::string_view field, int fallback) const {
    try {
        return KeyValueStorage::GetValue<std::int32_t>(Key(field), fallback);
    } catch (const std::exception&) {
        // An entry of another kind, from an imported store, is as good as none.
        return fallback;
    }
}

std::string DebugMenuTab::StoredText(std::string_view field, std::string fallback) const {
    try {
        return KeyValueStorage::GetValue<std::string>(Key(field), fallback);
    } catch (const std::exception&) {
        return fallback;
    }
}

void DebugMenuTab::Store(std::string_view field, Vorlan::Value value) const {
    KeyValueStorage::SetValue(Key(field), std::move(value));
}

void DebugMenuTab::SaveNow() {
    KeyValueStorage::PushContext(Id());
    // Pops the context even when SaveProfile throws.
    const ScopeExit pop([] { KeyValueStorage::PopContext(); });
    SaveProfile();
}

} // namespace vusk::game
