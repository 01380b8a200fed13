#pragma once

#include "base/Enum.h"
#include "base/Tracked.h"

#include <functional>
#include <string>
#include <vector>

namespace vusk::game {

/// The game's front for what the player allows it on the device: it checks, asks with one answer pending at a time,
/// and hears the device's answer.
class PermissionsManager : public Tracked {
public:
    VUSK_NESTED_ENUM(Permission, WRITE_EXTERNAL_STORAGE, READ_EXTERNAL_STORAGE);
    using Response = std::function<void(bool granted)>;

    static PermissionsManager& Instance();

    /// "android.permission." and the permission's name, as the device names it.
    static std::string PermissionToString(Permission permission);
    /// The same for each, in order.
    static std::vector<std::string> PermissionsToStrings(const std::vector<Permission>& permissions);

    /// True for an empty list.
    bool IsPermissionAllowed(const std::vector<Permission>& permissions) const;
    /// False for an empty list.
    bool ShouldShowRequestPermissionRationale(const std::vector<Permission>& permissions) const;
    /// Replaces an answer still pending: the device's next answer goes to this one.
    void RequestPermissions(Response response, const std::vector<Permission>& permissions);
    /// The device's answer, "true" or "false" in any case; anything else is a no. Dropped with nothing pending.
    void OnPermissionsRequestReturned(std::string_view result);
    /// A desktop keeps no page of settings for one program: nothing opens.
    void SendUserToSettings() {}

private:
    Response m_permissionsRequestReturned;
    int m_request = 0;
};

} // namespace vusk::game
