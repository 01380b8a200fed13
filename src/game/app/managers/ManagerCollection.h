#pragma once

#include "engine/scene/Component.h"

#include <cstddef>

namespace vusk::game {

namespace detail {
std::size_t NextManagerSlot();
} // namespace detail

/// A small number of each manager class's own, handed out as the class is first entered or asked for, so that a
/// collection can keep its managers in a list by it: a lookup that went by the class would hash the class's name and
/// compare it, and the game looks managers up many times in every frame.
template <class T>
std::size_t ManagerSlot() {
    static const std::size_t slot = detail::NextManagerSlot();
    return slot;
}

/// Knows the managers by their class.
class IManagerCollection {
public:
    virtual ~IManagerCollection() = default;

    /// Logs an error and gives nothing for a class that was never entered.
    virtual engine::Component* GetManager(const std::type_info& type) const = 0;

    /// The same for the class whose ManagerSlot is `slot`. A collection that keeps its managers by slot answers from
    /// its list; one that does not looks the class up.
    virtual engine::Component* GetManagerAt(std::size_t slot, const std::type_info& type) const {
        (void)slot;
        return GetManager(type);
    }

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
        return static_cast<T*>(Find(ManagerSlot<T>(), typeid(T)));
    }

private:
    static engine::Component* Find(std::size_t slot, const std::type_info& type);

    engine::Ref<IManagerCollection> m_activeCollection;
};

} // namespace vusk::game
