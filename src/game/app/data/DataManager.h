#pragma once

#include "game/app/data/IDataLoader.h"
#include "game/app/managers/ObservableManager.h"

namespace vusk::game {

/// Hands the chosen loader to every manager that reads tables, in the order of their creation.
class DataManager final : public ObservableManager<DataManager, IDataLoadable> {
public:
    void LoadData(IDataLoader& loader) {
        ForEachObservable([&](IDataLoadable& loadable) { loadable.LoadData(loader); });
    }

    /// As LoadData(loader), for tables that came from outside. When a manager refuses them, the failure is
    /// reported and every manager reads from `fallback` instead, so that none is left with half of each set.
    /// A refusal of the fallback's tables is not caught.
    void LoadData(IDataLoader& loader, IDataLoader& fallback);
};

} // namespace vusk::game
