#pragma once

#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/IUpdatable.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/profile/IProfileDelegate.h"

namespace vusk::game {

class DataManager;
class Profile;
class UpdatableManager;

/// The managers that App makes at start-up, by the parts of the life cycle that they take part in and by their class.
///
/// Nothing here stops the boot: a broken template, a manager that throws and a class that cannot be found are logged,
/// reported, and passed over.
class ManagerRegistry {
public:
    /// Copies each template under `parent`, and notes every active component of the copy that takes part in the life
    /// cycle, in the order of the tree. A node of an open scene in the list is not copied but moved under `parent`.
    void CreateManagers(const std::vector<engine::Ref<engine::Node>>& templates, engine::Node& parent);

    /// Enters every class of the game's manager list that has a component below `root`.
    void FindReferences(const engine::Node& root);

    /// Enters the first active T on or below `root`, even when there is none, so that asking for it later is quiet.
    template <class T>
    T* Enter(const engine::Node& root) {
        T* found = Find<T>(root);
        Enter(found);
        return found;
    }
    /// Enters `manager` as the T, in place of any before it.
    template <class T>
    void Enter(T* manager) {
        Enter(ManagerSlot<T>(), typeid(T), manager);
    }

    /// Initialises every manager, and then hands them to the clock, the profile and the data manager.
    void InitialiseManagers(UpdatableManager* clock, Profile* profile, DataManager* data);

    /// Takes every manager from the clock, the profile and the data manager, and shuts them down.
    void Shutdown(UpdatableManager* clock, Profile* profile, DataManager* data);

    /// Logs an error and gives nothing for a class that was never entered.
    engine::Component* Get(const std::type_info& type) const;
    engine::Component* Get(std::size_t slot, const std::type_info& type) const;
    template <class T>
    T* Get() const {
        return static_cast<T*>(Get(ManagerSlot<T>(), typeid(T)));
    }

    /// The first active T on or below `root`. Its absence is logged and reported.
    template <class T>
    static T* Find(const engine::Node& root) {
        T* found = root.GetComponentInChildren<T>();
        if (!found) {
            ReportMissing(typeid(T));
        }
        return found;
    }

    const std::vector<engine::Ref<IInitialised>>& Initialised() const { return m_initialisedObjects; }
    const std::vector<engine::Ref<IUpdatable>>& Updatables() const { return m_updatables; }
    const std::vector<engine::Ref<IProfileDelegate>>& ProfileDelegates() const { return m_profileDelegates; }
    const std::vector<engine::Ref<IDataLoadable>>& DataLoadables() const { return m_dataLoadables; }

private:
    /// A class's place in the list; `type` is null until the class is entered.
    struct Entry {
        const std::type_info* type = nullptr;
        engine::Ref<engine::Component> manager;
    };

    static void ReportMissing(const std::type_info& type);
    static engine::Component* NotEntered(const std::type_info& type);
    void Enter(std::size_t slot, const std::type_info& type, engine::Component* manager);
    static engine::Node& Take(engine::Node& listed, engine::Node& parent);
    void Collect(const engine::Node& manager);

    std::vector<engine::Ref<IInitialised>> m_initialisedObjects;
    std::vector<engine::Ref<IDataLoadable>> m_dataLoadables;
    std::vector<engine::Ref<IUpdatable>> m_updatables;
    std::vector<engine::Ref<IProfileDelegate>> m_profileDelegates;
    std::vector<Entry> m_managerDictionary; // by ManagerSlot
};

/// Enters the game's managers by class. Each feature adds its own to ManagerTypes.cpp.
void EnterManagerTypes(ManagerRegistry& registry, const engine::Node& root);

} // namespace vusk::game
