/*
 * Gets the game from its first scene to "AppStart" in one routine, begun by OnStart. CheckStorage
 * awaits the permission, then asks for the storage folder, then looks for the main file and
 * downloads it if it is absent. Each step relies on the one before, so the order matters. The
 * popup is optional: if m_ui is not set, the same steps run without messages.
 */
#include "game/app/startup/OBBDownloader.h"

#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "engine/scene/Scenes.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/startup/OBBUIPopup.h"
#include "platform/IExpansionFile.h"
#include "platform/IPermissions.h"

namespace vusk::game {
namespace {

constexpr double ANSWER_PAUSE_SECONDS = 0.5;
constexpr double DOWNLOAD_POLL_SECONDS = 1;

platform::IExpansionFile& ExpansionFile() {
    return engine::Service<platform::IExpansionFile>();
}

platform::IPermissions& Permissions() {
    return engine::Service<platform::IPermissions>();
}

engine::IPreferences& Preferences() {
    return engine::Service<engine::IPreferences>();
}

} // namespace

void OBBDownloader::Describe(engine::Type<OBBDownloader>& type) {
    type.Field("ui", &OBBDownloader::m_ui);
}

void OBBDownloader::OnStart() {
    StartRoutine(CheckStorage());
}

engine::Routine OBBDownloader::CheckStorage() {
    if (m_ui) {
        m_ui->ToggleVisibility(false);
    }
    co_await ObtainPermission();
    // Written only once permission has been granted. ObtainPermission needs this key as well as
    // the permission before it skips its popup.
    Preferences().SetInt(REQUESTED_PERMISSIONS_KEY, 1);

    m_expPath = ExpansionFile().Folder();
    engine::LogInfo("OBBDownloader Trying to get expansion file at " + m_expPath);
    if (m_expPath.empty()) {
        engine::LogInfo("OBBDownloader OMG BADNESS BADNESS BADNESS!");
        CrashlyticsCustomExceptionLogging::LogCustomException("OBBException", "OBB could not access external storage.",
                                                              "");
        if (m_ui) {
            co_await m_ui->ShowAndWait(OBBUIPopup::OBBUIContext::OBBFailure);
        }
        // Ends the routine without StartGame, so the scene stays where it is.
        co_return;
    }

    m_obbPath = ExpansionFile().MainFile();
    engine::LogInfo("OBBDownloader OBB Path:" + m_obbPath.value_or(""));
    if (m_obbPath) {
        StartGame();
    } else {
        co_await FetchExpansionFile();
    }
}

engine::Routine OBBDownloader::ObtainPermission() {
    platform::Permission answer = Permissions().Check(STORAGE_PERMISSION);
    // Both conditions must hold. On a first run where the system has already granted access the
    // key is still absent, so the popup and the request come once all the same; the next run
    // returns here.
    if (answer == platform::Permission::Granted && Preferences().HasKey(REQUESTED_PERMISSIONS_KEY)) {
        co_return;
    }
    engine::LogInfo("OBBDownloader Queried external storage permission result: " +
                    std::to_string(static_cast<int>(answer)));
    // The body runs at least once and repeats after a refusal, popup included, so this routine
    // ends only with permission granted.
    do {
        if (m_ui) {
            co_await m_ui->ShowAndWait(OBBUIPopup::OBBUIContext::FilePermissions);
        }
        // Shared, since the routine may be gone by the time that the answer comes.
        const auto reply = std::make_shared<std::optional<platform::Permission>>();
        Permissions().Request(STORAGE_PERMISSION, [reply](platform::Permission given) { *reply = given; });
        co_await engine::Until([reply] { return reply->has_value(); });
        co_await engine::Seconds(ANSWER_PAUSE_SECONDS);
        // The first star opens the shared pointer, the second the optional. The wait above
        // guarantees that a value is there.
        answer = **reply;
    } while (answer != platform::Permission::Granted);
}

engine::Routine OBBDownloader::FetchExpansionFile() {
    engine::LogInfo("OBBDownloader Download OBB file");
    ExpansionFile().StartDownload();
    // m_obbPath is empty on entry, as CheckStorage comes here only when it found no file. The wait
    // precedes the lookup, so a finished file is noticed a second after the start at the earliest.
    while (!m_obbPath) {
        co_await engine::Seconds(DOWNLOAD_POLL_SECONDS);
        m_obbPath = ExpansionFile().MainFile();
        engine::LogInfo("OBBDownloader DL OBB, OBB Path: " + m_obbPath.value_or(""));
    }
    StartGame();
}

void OBBDownloader::StartGame() {
    engine::Scenes::Load("AppStart");
}

} // namespace vusk::game
