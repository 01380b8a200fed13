/*
 * Keeps a copy of the store in the preferences under a single key, brings it back when the store
 * did not load whole, and sends copies to the game server. Keep writes the copy that Restore and
 * Submit read later. Restore sets the store's files aside before it imports, and accepts the
 * losses only once the import has gone through. Keep, Submit and ReportLoss each ask a remote
 * setting first, while Restore asks none.
 */
#include "game/profile/ProfileBackup.h"

#include "base/Bytes.h"
#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/RemoteSettingsManager.h"
#include "game/gameserver/UserService.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/storage/SaveNotices.h"

#include <algorithm>

namespace vusk::game::ProfileBackup {

using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;

namespace {

constexpr std::string_view PLAYER_PREFS_BACKUP_KEY = "kvsdata";
constexpr double LOSS_REPORT_PATIENCE_SECONDS = 60;

engine::IPreferences& Preferences() {
    return engine::Service<engine::IPreferences>();
}

// Takes a pointer to the setting's getter, so one function serves each switch. Without a settings
// manager the answer is false, and the feature counts as off.
bool IsSwitchedOn(bool (RemoteSettings::PlatformSettings::*setting)() const) {
    const auto manager = ManagerCollection::Get<RemoteSettingsManager>();
    return manager && (manager->GetRemoteSettings().Settings().*setting)();
}

bool IsServerConnected() {
    return ManagerCollection::Get<OnlineServiceManager>()->IsDedicatedServerConnected();
}

/// The store tells of the damage that it found and of the file that the game goes on from, but not that the backup
/// has taken the place of that file since.
void TellOfTheLoss(const std::string& keptAs, bool fromBackup) {
    using Vorlan::SaveNotices;
    if (fromBackup) {
        // The withdrawn notice hands its parameters to the one that replaces it, so the player is
        // told of the same damage once. Damage is looked for first, and an unreadable file only
        // when no damage was posted.
        if (const auto damage = SaveNotices::Withdraw(
                {"SAVE_DAMAGED_END", "SAVE_DAMAGED_PREVIOUS", "SAVE_DAMAGED_PART", "SAVE_DAMAGED_NEW_GAME"})) {
            SaveNotices::Post("SAVE_DAMAGED_BACKUP", damage->parameters);
        } else if (const auto unreadable = SaveNotices::Withdraw({"SAVE_UNREADABLE_PREVIOUS"})) {
            SaveNotices::Post("SAVE_UNREADABLE_BACKUP", unreadable->parameters);
        } else {
            SaveNotices::Post("SAVE_MISSING_BACKUP", {keptAs});
        }
        return;
    }
    // Without a backup, a notice that the store has posted stays as it is: SAVE_DAMAGED_END, for
    // one, matches the first prefix, so nothing is added. SAVE_MISSING is posted only when no such
    // notice exists and there is a kept copy to name.
    const std::vector<Vorlan::SaveNotice> told = SaveNotices::Posted();
    const bool isExplained = std::ranges::any_of(told, [](const Vorlan::SaveNotice& notice) {
        return notice.key.starts_with("SAVE_DAMAGED") || notice.key.starts_with("SAVE_UNREADABLE");
    });
    if (!isExplained && !keptAs.empty()) {
        SaveNotices::Post("SAVE_MISSING", {keptAs});
    }
}

// Takes the store by value, because the routine outlives the call that starts it. If it starts at
// 1000, it stops waiting once the clock is past 1060.
engine::Routine SubmitWhenConnected(std::string store) {
    const double deadline = ZVKTime::UtcNowTimestamp() + LOSS_REPORT_PATIENCE_SECONDS;
    co_await engine::Until([=] { return IsServerConnected() || ZVKTime::UtcNowTimestamp() > deadline; });
    // The wait may have ended at the deadline, so the connection is checked again, and the manager
    // is fetched afresh after the suspension.
    const auto hub = ManagerCollection::Get<OnlineServiceManager>();
    if (auto* users = hub ? hub->GetService<AppServer::UserService>() : nullptr; users && IsServerConnected()) {
        co_await users->SubmitProfileDataAfterProfileLoss(std::move(store));
    }
}

} // namespace

void Keep() {
    if (IsSwitchedOn(&RemoteSettings::PlatformSettings::IsSavingProfileBackup)) {
        KeyValueStorage::Instance().ExportToPreferencesAside(PLAYER_PREFS_BACKUP_KEY);
    }
}

void Restore() {
    ZVKLog::Warning("Attempting to load profile backup.");
    std::string keptAs;
    try {
        // Comes before the import, which replaces what the store holds. If this throws, keptAs
        // stays empty and the handler below has no copy to name.
        keptAs = KeyValueStorage::Instance().SetCopyAside();
        ZVKLog::Info("The saved game did not load whole. It is kept as " + keptAs);
        const std::string backup = Preferences().GetString(PLAYER_PREFS_BACKUP_KEY);
        if (backup.empty()) {
            CrashlyticsCustomExceptionLogging::ReportTold("LoadBackupProfileFailed", "No backup data available.");
            TellOfTheLoss(keptAs, false);
            return;
        }
        KeyValueStorage::Instance().Import(FromBase64(backup).value_or(Bytes()));
        // The backup is older than the store was, and lacks the keys that have been written since.
        AcceptLosses();
        ZVKLog::Info("Player prefs backup data imported.");
        TellOfTheLoss(keptAs, true);
    } catch (const std::exception& exception) {
        CrashlyticsCustomExceptionLogging::ReportTold("LoadBackupProfileFailed", exception.what());
        TellOfTheLoss(keptAs, false);
    }
}

void AcceptLosses() {
    KeyValueStorage::BumpSaveVersionVerificationMinCutoff();
    Preferences().Save();
}

// Sends what Keep last wrote, not the store as it is now. True means that the request was started;
// its outcome does not come back here.
bool Submit() {
    if (!IsSwitchedOn(&RemoteSettings::PlatformSettings::IsReportingProfileUpdatesEnabled) || !IsServerConnected()) {
        return false;
    }
    const auto hub = ManagerCollection::Get<OnlineServiceManager>();
    auto* users = hub->GetService<AppServer::UserService>();
    if (!users) {
        return false;
    }
    hub->StartRoutine(users->SubmitProfileData(Preferences().GetString(PLAYER_PREFS_BACKUP_KEY)));
    return true;
}

void ReportLoss(engine::Component& owner) {
    if (IsSwitchedOn(&RemoteSettings::PlatformSettings::IsReportingProfileLossEnabled)) {
        // The store is exported at the call and not after the wait, so the report shows it as it
        // was then, whatever the game saves in the meantime.
        owner.StartRoutine(SubmitWhenConnected(ToBase64(KeyValueStorage::Instance().Export())));
    }
}

} // namespace vusk::game::ProfileBackup
