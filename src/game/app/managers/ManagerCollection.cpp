/*
 * Hands out the manager slots and routes look-ups to the one active collection, which a global
 * ManagerCollection holds. Until SetCollection has run, Find gives null.
 */
#include "game/app/managers/ManagerCollection.h"

#include "vorlan/core/ZVKLog.h"

#include <atomic>

namespace vusk::game {

std::size_t detail::NextManagerSlot() {
    // Classes may be first asked for on any thread.
    static std::atomic<std::size_t> next{0};
    // Relaxed order is enough: callers need distinct numbers, and no other data is published
    // through the counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}

engine::Component* IManagerCollection::FindInTree(const engine::Node& root, const std::type_info& type) {
    for (engine::Component* manager : root.GetComponentsInChildren<engine::Component>(engine::Search::All)) {
        // The typeid is that of the object itself, so a derived manager does not answer for its
        // base class.
        if (typeid(*manager) == type) {
            return manager;
        }
    }
    return nullptr;
}

void ManagerCollection::SetCollection(IManagerCollection& collection) {
    engine::Ref<IManagerCollection>& active = engine::Global<ManagerCollection>().m_activeCollection;
    if (active) {
        Vorlan::ZVKLog::Warning("Replacing ManagerCollection");
    }
    active = collection;
}

engine::Component* ManagerCollection::Find(std::size_t slot, const std::type_info& type) {
    const engine::Ref<IManagerCollection>& active = engine::Global<ManagerCollection>().m_activeCollection;
    return active ? active->GetManagerAt(slot, type) : nullptr;
}

} // namespace vusk::game
