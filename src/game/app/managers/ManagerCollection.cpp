#include "game/app/managers/ManagerCollection.h"

#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

engine::Component* IManagerCollection::FindInTree(const engine::Node& root, const std::type_info& type) {
    for (engine::Component* manager : root.GetComponentsInChildren<engine::Component>(engine::Search::All)) {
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

engine::Component* ManagerCollection::Find(const std::type_info& type) {
    const engine::Ref<IManagerCollection>& active = engine::Global<ManagerCollection>().m_activeCollection;
    return active ? active->GetManager(type) : nullptr;
}

} // namespace vusk::game
