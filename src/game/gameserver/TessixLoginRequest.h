#pragma once

#include "base/Enum.h"
#include "engine/routine/Routine.h"
#include "vorlan/tessix/Error.h"
#include "vorlan/tessix/services/User.h"

#include <cstdint>

namespace vusk::Vorlan::Tessix {
class TessixManager;
}

namespace vusk::game {

/// Logs the player in to the online platform: the platform's current user, else the one stored on the device, else
/// a new device account. It stores the user so that the next start, the cloud save and the crash reports know it,
/// and answers for the rest of the game which platform user the device last used.
class TessixLoginRequest {
public:
    /// Where the platform user is looked for. Every source gives the same answer.
    VUSK_NESTED_ENUM(TessixIDSource, Any, KVS, PlayerPrefs);

    static constexpr const char* STORE_KEY = "TessixUser";
    static constexpr const char* PREFERENCE_KEY = "tessixid";
    static constexpr const char* GUID = "guid";

    /// One attempt. Attempts run one after another; every wait, for the client, for another attempt or for a
    /// provider's token, ends after `timeout` seconds of real time. The object must outlive the routine.
    engine::Routine Run(Vorlan::Tessix::TessixManager& tessix, float timeout);

    /// The platform's error of the attempt's last log-in; None when it succeeded or never sent one.
    Vorlan::Tessix::Error Error() const { return m_error; }

    /// Keeps the user's primary binding, its device binding and its id, and flushes the store.
    static void SaveTessixUserToDisk(const Vorlan::Tessix::User& user);
    /// The stored user, known by its primary binding; none when the store lacks one of its three texts.
    static Vorlan::Tessix::UserRef LoadTessixUserFromDisk();
    /// The platform user the device last used, or 0.
    static std::int64_t LoadTessixId(TessixIDSource source = TessixIDSource::Any);

    /// Whether an attempt is between its start of work and its end.
    static bool IsBusy();

private:
    Vorlan::Tessix::Error m_error = Vorlan::Tessix::Error::None;
};

} // namespace vusk::game
