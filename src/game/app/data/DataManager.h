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
};

} // namespace vusk::game
