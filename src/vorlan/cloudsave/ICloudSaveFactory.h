#pragma once

#include "vorlan/cloudsave/CloudProfile.h"

#include <functional>

namespace vusk::Vorlan {

/// What cloud save needs of the game.
class ICloudSaveFactory {
public:
    using SelectionCallback = std::function<void(CloudProfilePtr chosen)>;

    virtual ~ICloudSaveFactory() = default;

    virtual std::shared_ptr<ICloudSaveIdentifier> CreateIdentifierFromGame() = 0;
    virtual std::shared_ptr<ICloudSaveIdentifier> CreateBlankIdentifier() = 0;
    virtual Bytes GetCurrentProfileData() = 0;
    virtual std::string GetSaveDescription() = 0;

    /// Asks the player, and calls back with one of the two. `localProfile` may be null, and may still be chosen.
    virtual void ShowConflictResolution(CloudProfilePtr localProfile, CloudProfilePtr serverProfile,
                                        SelectionCallback onSelectedCallback) = 0;

    /// The title of the platform's chooser of saved games.
    virtual std::string GetAndroidPopupTitle() = 0;

    virtual bool IsQuitting() const = 0;
};

} // namespace vusk::Vorlan
