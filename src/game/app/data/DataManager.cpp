/*
 * Loads every manager's tables from one loader and, if that throws a standard exception, reports
 * it and runs the whole load again from the fallback.
 */
#include "game/app/data/DataManager.h"

#include "game/analytics/CrashlyticsCustomExceptionLogging.h"

namespace vusk::game {

void DataManager::LoadData(IDataLoader& loader, IDataLoader& fallback) {
    try {
        LoadData(loader);
        return;
    } catch (const std::exception& exception) {
        CrashlyticsCustomExceptionLogging::Report("LoadDataException", exception);
    }
    LoadData(fallback);
}

} // namespace vusk::game
