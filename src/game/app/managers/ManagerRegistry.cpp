/*
 * Creates the managers, sorts their components into four life-cycle lists, and keeps a separate
 * index of managers by class slot. CreateManagers fills the lists and must come before
 * InitialiseManagers, which walks them. FindReferences fills the index by way of
 * EnterManagerTypes, and the Get overloads read it. The lists and the index are independent: a
 * component can be initialised without being found by class, and the other way round.
 */
#include "game/app/managers/ManagerRegistry.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/data/DataManager.h"
#include "game/app/managers/UpdatableManager.h"
#include "game/profile/Profile.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

using Vorlan::ZVKLog;

namespace {

// One component that implements several of the interfaces lands in several lists, once in each.
template <class T>
void Append(const engine::Node& manager, std::vector<engine::Ref<T>>& list) {
    for (T* found : manager.GetComponentsInChildren<T>()) {
        list.emplace_back(found);
    }
}

template <class Observer, class Observable>
void RegisterEach(const std::vector<engine::Ref<Observer>>& list, Observable* observable) {
    for (const engine::Ref<Observer>& observer : list) {
        if (observable && observer) {
            observable->Register(observer.Get());
        }
    }
}

template <class Observer, class Observable>
void DeregisterEach(const std::vector<engine::Ref<Observer>>& list, Observable* observable) {
    for (const engine::Ref<Observer>& observer : list) {
        if (observable && observer) {
            observable->Deregister(observer.Get());
        }
    }
}

} // namespace

void ManagerRegistry::CreateManagers(const std::vector<engine::Ref<engine::Node>>& templates, engine::Node& parent) {
    for (std::size_t index = 0; index < templates.size(); ++index) {
        // The try sits inside the loop, so a template that fails costs only its own manager and
        // the next index is still handled.
        try {
            if (!templates[index]) {
                ZVKLog::Error("The list of managers to create has no template at {0}", index);
                continue;
            }
            Collect(Take(*templates[index], parent));
        } catch (const std::exception& exception) {
            ZVKLog::Exception(exception);
            CrashlyticsCustomExceptionLogging::Report("CreateManagerException", exception);
        }
    }
}

engine::Node& ManagerRegistry::Take(engine::Node& listed, engine::Node& parent) {
    if (listed.GetScene().IsDormant()) {
        return engine::Instantiate(listed, &parent);
    }
    // A manager that must be awake before App wakes sits before it in the scene; App takes it under itself as it is.
    listed.SetParent(&parent);
    return listed;
}

void ManagerRegistry::Collect(const engine::Node& manager) {
    Append(manager, m_initialisedObjects);
    Append(manager, m_dataLoadables);
    Append(manager, m_updatables);
    Append(manager, m_profileDelegates);
}

void ManagerRegistry::FindReferences(const engine::Node& root) {
    EnterManagerTypes(*this, root);
}

// The list grows to fit the slot: with 3 entries, slot 7 makes it 8 long, and slots 3 to 6 keep a
// null type, which marks them as not entered. A null manager is stored with its type, which is how
// a known absence differs from a class nobody entered.
void ManagerRegistry::Enter(std::size_t slot, const std::type_info& type, engine::Component* manager) {
    if (slot >= m_managerDictionary.size()) {
        m_managerDictionary.resize(slot + 1);
    }
    m_managerDictionary[slot] = {&type, manager};
}

void ManagerRegistry::ReportMissing(const std::type_info& type) {
    const std::string name = engine::ShortTypeName(type);
    ZVKLog::Error("Could not find component of type: {0}. A whole bunch of stuff is probably going to break now.",
                  name);
    CrashlyticsCustomExceptionLogging::Report("GetManagerReferenceException", "Could not find: " + name);
}

// Registering waits until the whole loop is done, so through these lists no manager gets time,
// profile or data calls before the others have had their Initialise. One that threw is still
// registered. A null clock, profile or data manager just skips its own list.
void ManagerRegistry::InitialiseManagers(UpdatableManager* clock, Profile* profile, DataManager* data) {
    for (const engine::Ref<IInitialised>& initialised : m_initialisedObjects) {
        try {
            if (initialised) {
                initialised->Initialise();
            }
        } catch (const std::exception& exception) {
            CrashlyticsCustomExceptionLogging::Report("InitialiseManagerException", exception);
            ZVKLog::Exception(exception);
        }
    }
    RegisterEach(m_updatables, clock);
    RegisterEach(m_profileDelegates, profile);
    RegisterEach(m_dataLoadables, data);
}

// Managers leave the three observables first, so that none is called through them after it has
// shut down. The shutdowns then run in the same order as the initialising, not in reverse, and
// each is guarded by itself.
void ManagerRegistry::Shutdown(UpdatableManager* clock, Profile* profile, DataManager* data) {
    DeregisterEach(m_updatables, clock);
    DeregisterEach(m_dataLoadables, data);
    DeregisterEach(m_profileDelegates, profile);
    for (const engine::Ref<IInitialised>& initialised : m_initialisedObjects) {
        if (initialised) {
            engine::Guarded("Shutdown", [&] { initialised->Shutdown(); });
        }
    }
}

// A type_info alone does not give the slot, so this goes through the list one by one. The slot
// overload is the quick way.
engine::Component* ManagerRegistry::Get(const std::type_info& type) const {
    for (const Entry& entry : m_managerDictionary) {
        if (entry.type && *entry.type == type) {
            return entry.manager.Get();
        }
    }
    return NotEntered(type);
}

engine::Component* ManagerRegistry::Get(std::size_t slot, const std::type_info& type) const {
    // Only the slot decides the answer; `type` serves the error message. The caller must therefore
    // pass the ManagerSlot of that same class, as the template Get does.
    if (slot < m_managerDictionary.size() && m_managerDictionary[slot].type) [[likely]] {
        return m_managerDictionary[slot].manager.Get();
    }
    return NotEntered(type);
}

engine::Component* ManagerRegistry::NotEntered(const std::type_info& type) {
    ZVKLog::Error("Attempted to get a manager of type: {0} that doesn't exist! Have you added it?",
                  engine::ShortTypeName(type));
    return nullptr;
}

} // namespace vusk::game
