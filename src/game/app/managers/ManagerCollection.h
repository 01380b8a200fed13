#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// Knows the managers by their class.
class IManagerCollection {
public:
    virtual ~IManagerCollection() = default;

    /// Logs an error and gives nothing for a class that was never entered.
    virtual engine::Component* GetManager(const std::type_info& type) const = 0;

protected:
    /// For a collection that is no more than a tree of managers: the first component of exactly that class on or below
    /// `root`, active or not.
    static engine::Component* FindInTree(const engine::Node& root, const std::type_info& type);
};

/// How any code reaches a manager: `ManagerCollection::Get<RaidManager>()->StartAudit()`.
class ManagerCollection {
public:
    static void SetCollection(IManagerCollection& collection);

    /// Empty when there is no such manager, or once the collection has gone at the end of the run.
    template <class T>
    static engine::Ref<T> Get() {
        return static_cast<T*>(Find(typeid(T)));
    }

private:
    static engine::Component* Find(const std::type_info& type);

    engine::Ref<IManagerCollection> m_activeCollection;
};

} // namespace vusk::game
