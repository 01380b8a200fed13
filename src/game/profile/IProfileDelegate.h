#pragma once

#include <string>

namespace vusk::game {

/// Something with state in the player's profile. It asks Profile::QueueSave when that state has changed, and reads
/// and writes it through KeyValueStorage. It must be Tracked, as every component is.
class IProfileDelegate {
public:
    virtual ~IProfileDelegate() = default;

    /// Names the store's context, so it is unique and never changes.
    virtual std::string Id() const = 0;

    virtual void SaveProfile() = 0;

    /// Runs at start-up, and again whenever another copy of the profile has been imported.
    virtual void LoadProfile() = 0;

    /// Runs once every delegate has loaded, so that they can look at each other.
    virtual void PostLoadProfile() = 0;
};

} // namespace vusk::game
