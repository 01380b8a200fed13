/*
 * Checks and requests device permissions through the platform's permission service, turning enum
 * values into the names the device uses. A request stores its callback, asks for each name
 * separately and gathers the answers in a shared counter. The last answer goes through
 * OnPermissionsRequestReturned, which calls the callback at most once. A request number lets late
 * answers to a replaced request be ignored.
 */
#include "game/social/PermissionsManager.h"

#include "base/Strings.h"
#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "platform/IPermissions.h"

#include <memory>

namespace vusk::game {

PermissionsManager& PermissionsManager::Instance() {
    return engine::Global<PermissionsManager>();
}

std::string PermissionsManager::PermissionToString(Permission permission) {
    return "android.permission." + ToString(permission);
}

std::vector<std::string> PermissionsManager::PermissionsToStrings(const std::vector<Permission>& permissions) {
    std::vector<std::string> names;
    names.reserve(permissions.size());
    for (const Permission permission : permissions) {
        names.push_back(PermissionToString(permission));
    }
    return names;
}

bool PermissionsManager::IsPermissionAllowed(const std::vector<Permission>& permissions) const {
    auto* device = engine::FindService<platform::IPermissions>();
    for (const Permission permission : permissions) {
        engine::LogInfo("Permissions manager checking " + ToString(permission) + " permission");
        // Stops at the first permission not granted. Without a service, any non-empty list counts
        // as refused.
        if (!device || device->Check(PermissionToString(permission)) != platform::Permission::Granted) {
            return false;
        }
    }
    return true;
}

bool PermissionsManager::ShouldShowRequestPermissionRationale(const std::vector<Permission>& permissions) const {
    auto* device = engine::FindService<platform::IPermissions>();
    for (const Permission permission : permissions) {
        engine::LogInfo("Permissions manager checking rationale for " + ToString(permission) + " permission");
        if (device && device->Check(PermissionToString(permission)) == platform::Permission::ShouldAsk) {
            return true;
        }
    }
    return false;
}

void PermissionsManager::RequestPermissions(Response response, const std::vector<Permission>& permissions) {
    // Stored first, because the early exits below answer at once, before this method returns.
    m_permissionsRequestReturned = std::move(response);
    auto* device = engine::FindService<platform::IPermissions>();
    if (!device) {
        OnPermissionsRequestReturned("false");
        return;
    }
    // The device asks for each in turn and answers once for all of them, yes only if every one was granted.
    struct Asking {
        std::size_t left;
        bool granted = true;
    };
    // Shared by all the callbacks, and set to the full count before the first request, so that an
    // answer arriving immediately cannot end the round early.
    const auto asking = std::make_shared<Asking>(Asking{permissions.size()});
    // Raised before the empty-list exit, so even an empty request outdates the one before it. If
    // request 1 is still waiting when request 2 starts, its last answer finds m_request at 2 and
    // is dropped.
    const int request = ++m_request;
    if (permissions.empty()) {
        OnPermissionsRequestReturned("true");
        return;
    }
    for (const std::string& name : PermissionsToStrings(permissions)) {
        device->Request(name, [this, asking, request, alive = Token()](platform::Permission answer) {
            asking->granted = asking->granted && answer == platform::Permission::Granted;
            // The order matters: the count falls with every answer, and alive is tested before
            // m_request is read through this, which may be gone by then.
            if (--asking->left == 0 && alive.IsAlive() && request == m_request) {
                OnPermissionsRequestReturned(asking->granted ? "true" : "false");
            }
        });
    }
}

void PermissionsManager::OnPermissionsRequestReturned(std::string_view result) {
    if (!m_permissionsRequestReturned) {
        return;
    }
    // Taken before it is called, so that a request made inside the callback keeps its own.
    const Response response = std::exchange(m_permissionsRequestReturned, nullptr);
    response(ToLower(std::string(result)) == "true");
}

} // namespace vusk::game
