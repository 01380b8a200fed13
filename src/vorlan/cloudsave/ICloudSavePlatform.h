#pragma once

#include "base/Event.h"
#include "engine/routine/Routine.h"
#include "vorlan/cloudsave/CloudProfile.h"

namespace vusk::Vorlan {

/// Keeps a copy of the profile in some cloud, and notices when it disagrees with the one on this device.
class ICloudSavePlatform {
public:
    virtual ~ICloudSavePlatform() = default;

    virtual bool IsResolvingConflict() const = 0;
    virtual void Initialise() = 0;

    /// Waits for the player to be signed in, fetches the cloud copy and ends once any conflict has been settled.
    virtual engine::Routine Load() = 0;

    /// Takes a copy of the profile now, and uploads it when it can.
    virtual void SaveCurrent() = 0;

    virtual void ShowSaveSelectionUI() = 0;
    virtual bool IsExecutingTasks() const = 0;
    virtual void DeleteAllSaves() = 0;

    /// The game is to go on from this cloud copy. A listener that cannot import it throws: the device copy then stays,
    /// the cloud copy is not overwritten, and the player is asked again at the next save.
    Event<const CloudProfile&> OnCloudConflictResolved;

    Event<> OnCloudSaveChanged;
};

} // namespace vusk::Vorlan
