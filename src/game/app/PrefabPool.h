#pragma once

#include "base/Event.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

/// Keeps copies of templates for reuse. Idle copies lie inactive under the pool's node; a copy is known by its
/// template's name, so nobody may rename one. Each use declares a subclass of its own.
template <class T>
class PrefabPool : public engine::Component {
public:
    /// A copy with no parent, at a place in the world.
    T& Spawn(const T& original, engine::Vec3 position, float rotation, bool setActive = true) {
        return Take(original, setActive, [&](engine::Node& node) {
            node.MoveToScene(engine::Scenes::Active());
            node.SetLocalPosition(position);
            node.SetLocalRotation(rotation);
        });
    }

    /// A copy under `parent`, placed there as the template is.
    T& Spawn(const T& original, engine::Node* parent, bool setActive = true) {
        return Take(original, setActive, [&](engine::Node& node) {
            node.SetLocalPosition(original.GetNode().LocalPosition());
            node.SetLocalRotation(original.GetNode().LocalRotation());
            node.SetLocalScale(original.GetNode().LocalScale());
            node.SetParent(parent);
        });
    }

    /// Takes a copy back. One that is idle already or has been destroyed is ignored; a stranger's T is destroyed.
    void Despawn(engine::Ref<T> instance) {
        if (!instance) {
            return;
        }
        const auto copies = m_copies.find(instance->Name());
        if (copies == m_copies.end()) {
            Vorlan::ZVKLog::Warning(
                "Attempting to return non registered object to pool. Did you forget to spawn from ObjectPool?");
            instance->Destroy();
        } else if (std::ranges::count(copies->second.idle, instance) == 0) {
            if (!m_isBeingDestroyed) {
                instance->GetNode().SetActive(false);
                instance->GetNode().SetParent(&GetNode());
            }
            copies->second.idle.push_back(instance);
        }
    }

    void Despawn(engine::Ref<T> instance, float delay) { StartRoutine(DespawnLater(instance, delay)); }

    void DespawnAll() {
        for (const auto& [name, copies] : m_copies) {
            DespawnEach(copies.all);
        }
    }

    void DespawnAll(const T& original) {
        if (const auto copies = m_copies.find(original.Name()); copies != m_copies.end()) {
            DespawnEach(copies->second.all);
        }
    }

    bool IsInPool(const T& item) const { return item.GetNode().Parent() == &GetNode(); }

    /// Raised once for each new copy, before it first wakes.
    Event<T&> OnInstantiateNew;

private:
    struct Copies {
        std::vector<engine::Ref<T>> all;
        std::vector<engine::Ref<T>> idle;
    };

    void OnDestroy() override { m_isBeingDestroyed = true; }

    template <class Place>
    T& Take(const T& original, bool setActive, Place place) {
        Copies& copies = m_copies[original.Name()];
        std::erase(copies.idle, nullptr);
        const bool isNew = copies.idle.empty();
        T& copy = isNew ? MakeInactiveCopy(original) : *copies.idle.back();
        place(copy.GetNode());
        if (isNew) {
            std::erase(copies.all, nullptr);
            copies.all.emplace_back(copy);
            OnInstantiateNew.Raise(copy);
        } else {
            copies.idle.pop_back();
        }
        copy.GetNode().SetActive(setActive);
        return copy;
    }

    T& MakeInactiveCopy(const T& original) {
        const bool wasActive = original.GetNode().IsActiveSelf();
        original.GetNode().SetActive(false);
        T& copy = engine::Instantiate(original, &GetNode());
        original.GetNode().SetActive(wasActive);
        return copy;
    }

    void DespawnEach(std::vector<engine::Ref<T>> copies) {
        for (const engine::Ref<T>& copy : copies) {
            if (copy && !IsInPool(*copy)) {
                Despawn(copy);
            }
        }
    }

    engine::Routine DespawnLater(engine::Ref<T> instance, float delay) {
        co_await engine::Seconds(delay);
        Despawn(instance);
    }

    std::map<std::string, Copies> m_copies;
    bool m_isBeingDestroyed = false;
};

} // namespace vusk::game
