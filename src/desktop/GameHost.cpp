#include "desktop/GameHost.h"

#include "base/SocialTokens.h"
#include "desktop/audio/OpenALDevice.h"
#include "desktop/graphics/GlDevice.h"
#include "desktop/graphics/OffScreenSurface.h"
#include "desktop/services/CurlHttp.h"
#include "desktop/services/DiskFileSystem.h"
#include "desktop/services/FileCrashReporter.h"
#include "desktop/services/FilePreferences.h"
#include "desktop/services/LocalAdvertScreen.h"
#include "desktop/services/LocalAdvertising.h"
#include "desktop/services/LocalAlertViews.h"
#include "desktop/services/LocalAnalytics.h"
#include "desktop/services/LocalBilling.h"
#include "desktop/services/LocalDeviceInfo.h"
#include "desktop/services/LocalExpansionFile.h"
#include "desktop/services/LocalGameServices.h"
#include "desktop/services/LocalNetworkConnectivity.h"
#include "desktop/services/LocalNotifications.h"
#include "desktop/services/LocalOnlineServer.h"
#include "desktop/services/LocalPermissions.h"
#include "desktop/services/LocalSheet.h"
#include "desktop/services/LocalSocialNetwork.h"
#include "desktop/services/LocalSocialSharing.h"
#include "desktop/services/LocalWebBrowser.h"
#include "desktop/services/LocalWebViews.h"
#include "engine/content/Content.h"
#include "engine/content/ContentSource.h"
#include "engine/content/DocumentReader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/device/IClock.h"
#include "engine/render/Atlas.h"
#include "engine/render/PagesAhead.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "game/RegisterTypes.h"
#include "game/app/App.h"
#include "game/app/TextureChoice.h"
#if VUSK_DEBUG_TOOLS
#include "game/debug/DebugMenu.h"
#endif
#include "game/social/GameServicesScreen.h"
#include "game/social/SocialScreen.h"
#include "vorlan/RegisterTypes.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/storage/SaveNotices.h"

#include <cmath>
#include <filesystem>

namespace vusk::desktop {

using namespace engine;

namespace {

/// A build without the developers' tools has none of their types, so their screens in the content would not load:
/// it does not see them.
std::shared_ptr<IContentSource> WrittenContent(const std::string& folder) {
    auto written = std::make_shared<FolderContent>(folder);
#if VUSK_DEBUG_TOOLS
    return written;
#else
    return std::make_shared<ContentWithoutFolders>(std::move(written), "debug");
#endif
}

} // namespace

PreparedFolder PreparedFolder::Prepare(const std::string& path, const ContentFolders& content) {
    PreparedFolder prepared{.folder = DataFolder(path)};
    prepared.files = std::make_shared<DiskFileSystem>(prepared.folder.Path());
    const auto warn = [&](std::string_view warning) { prepared.warnings.emplace_back(warning); };
    prepared.deviceIdentifier = LocalDeviceInfo::DeviceIdentifier(*prepared.files, warn);
    prepared.billingKey =
        LocalBilling::LoadOrMakeKey(*prepared.files, LocalBilling::ShippedKeyPath(content.content + "/online"), warn);
    return prepared;
}

FolderAhead::FolderAhead(std::string path, const ContentFolders& content)
    : m_prepared(std::async(std::launch::async,
                            [path = std::move(path), content] { return PreparedFolder::Prepare(path, content); })) {}

PreparedFolder FolderAhead::Take() {
    return m_prepared.get();
}

GameHost::GameHost(const HostOptions& options) : GameHost(options, ContentFolders::Find()) {}

GameHost::GameHost(const HostOptions& options, ContentFolders content)
    : GameHost(options, content,
               options.folderAhead ? options.folderAhead->Take()
                                   : PreparedFolder::Prepare(options.dataFolder, content)) {}

GameHost::GameHost(const HostOptions& options, ContentFolders content, PreparedFolder prepared)
    : m_content(std::move(content)),
      m_dataFolder(std::move(prepared.folder)),
      m_cloudFolder(options.cloudFolder),
      m_clock(options.clock),
      m_files(std::move(prepared.files)),
      m_offScreenSurface(std::make_unique<OffScreenSurface>()),
      m_engine({options.clock, options.readAhead ? options.readAhead->Source() : WrittenContent(m_content.content),
                std::make_shared<FolderContent>(m_content.baked), options.seed}) {
    if (options.readAhead) {
        Content::ReadAheadWith(options.readAhead);
    }
    if (options.pagesAhead) {
        Global<Atlas>().TakePagesFrom(options.pagesAhead);
    }
    Global<Screen>().SetSize(options.screen.width, options.screen.height);
    // As the main loop sets it before each frame: the first scene's pictures are made for the window's own pixels.
    if (options.window && options.screen.height > 0) {
        Global<Screen>().SetPixelScale(static_cast<float>(options.window->PictureArea().height) /
                                       static_cast<float>(options.screen.height));
    }
    ProvideDevices(options);
    ProvideStandIns(options, prepared);
    ProvideOnline(options);
    // The engine stops an exception at the callback that raised it, and the game plays on; the developers hear of it.
    Global<Diagnostics>().OnMessage.Add(this, &GameHost::ReportException);
    for (const std::string& warning : prepared.warnings) {
        LogWarning(warning);
    }
    // Before the store writes the frame's records, so that they go into the new folder.
    m_engine.OnFrameEnded.Add(this, &GameHost::WatchDataFolder);
    Vorlan::RegisterTypes(m_engine.Types());
    game::RegisterTypes(m_engine.Types());
    m_engine.Types().Add<LocalAdvertScreen>();
    m_engine.Types().Add<LocalSheet>();
}

GameHost::~GameHost() = default;

std::shared_ptr<DocumentReader> GameHost::ReadContentAhead() {
    // The start reads every text of both languages and nearly every table, and from the end of the start-up the game
    // reads the rest of the screens ahead: the reader takes the same folders, in about that order. The first sprite,
    // on the first scene, needs the list of them all.
    const ContentFolders folders = ContentFolders::Find();
    return std::make_shared<DocumentReader>(
        WrittenContent(folders.content),
        std::vector<std::string>{FIRST_SCENE, game::App::START_SCENE, game::App::GAME_SCENE},
        std::vector<std::string>{"strings", "data", "scenes", "templates", "animations"},
        std::make_shared<FolderContent>(folders.baked), std::vector<std::string>{Atlas::LIST_PATH});
}

std::shared_ptr<FolderAhead> GameHost::PrepareFolderAhead(std::string dataFolder) {
    return std::make_shared<FolderAhead>(std::move(dataFolder), ContentFolders::Find());
}

std::shared_ptr<PagesAhead> GameHost::MakePagesAhead(std::shared_ptr<DocumentReader> reader) {
    return std::make_shared<PagesAhead>(std::make_shared<FolderContent>(ContentFolders::Find().baked),
                                        std::move(reader));
}

void GameHost::Start(std::string scene) {
    // Before the first sprite asks for its page, which would otherwise be made, and kept by the graphics device, at
    // the full size until the start-up chose.
    game::ChooseTextureQuality();
    Scenes::Load(std::move(scene));
}

void GameHost::ArmDebugMenu() {
#if VUSK_DEBUG_TOOLS
    game::DebugMenu::Arm();
#endif
}

void GameHost::Abandon() {
    m_files->StopWriting();
    m_cloudFiles->StopWriting();
}

void GameHost::WatchDataFolder() {
    if (m_files->HasStopped()) {
        return;
    }
    // A clock set back counts as time gone by, so that the watch never stalls.
    const double now = m_clock->UnixSeconds();
    if (std::abs(now - m_dataFolderCheckedAt) < DATA_FOLDER_CHECK_SECONDS) {
        return;
    }
    m_dataFolderCheckedAt = now;
    if (!m_dataFolder.WasRemoved()) {
        return;
    }
    try {
        m_dataFolder.Reclaim();
    } catch (const DataFolder::Unavailable& error) {
        if (error.GetReason() == DataFolder::Unavailable::Reason::Locked) {
            // Another copy of the game started on the new folder before this one could write it: it has the saves
            // now, and this one must not write over them.
            m_files->StopWriting();
            m_cloudFiles->StopWriting();
            Vorlan::SaveNotices::Post("SAVE_FOLDER_TAKEN", {m_dataFolder.Path()});
        } else if (!std::exchange(m_dataFolderIsUnwritable, true)) {
            LogWarning(error.what());
        }
        return;
    }
    m_dataFolderIsUnwritable = false;
    Vorlan::SaveNotices::Post("SAVE_FOLDER_REMOVED", {m_dataFolder.Path()});
    // Memory holds all of it.
    Service<IPreferences>().Save();
    if (auto* store = FindGlobal<Vorlan::KeyValueStorage>()) {
        store->CompactJournal();
    }
}

void GameHost::ReportException(Severity severity, std::string_view message) {
    if (auto* reporter = severity == Severity::Exception ? FindService<platform::ICrashReporter>() : nullptr) {
        reporter->LogException(message);
    }
}

void GameHost::ProvideDevices(const HostOptions& options) {
    m_engine.Provide<IFileSystem>(m_files);
    m_engine.Provide<IPreferences>(std::make_shared<FilePreferences>(*m_files));
    if (options.window || options.drawsPictures) {
        m_engine.Provide<IGraphicsDevice>(
            std::make_shared<GlDevice>(options.window ? *options.window : *m_offScreenSurface));
    }
    if (const auto speakers = options.window ? OpenALDevice::Open() : nullptr) {
        m_engine.Provide<IAudioDevice>(speakers);
    }
}

void GameHost::ProvideOnline(const HostOptions& options) {
    m_engine.Provide<platform::IHttp>(std::make_shared<CurlHttp>(options.serverCa));
    if (options.server.empty()) {
        return;
    }
    LocalOnlineServer::Options online;
    if (options.server != HostOptions::LOCAL_SERVER) {
        online.serverUrl = options.server;
    }
    online.shippedSecretsPath = m_content.content + "/online/secrets.json";
    m_engine.Provide<platform::IOnlineServer>(std::make_shared<LocalOnlineServer>(std::move(online)));
}

void GameHost::ProvideStandIns(const HostOptions& options, const PreparedFolder& prepared) {
    // A desktop has no permission dialogs, and its data is installed with the program: the player never sees the
    // first scene's popups.
    m_engine.Provide<platform::IPermissions>(std::make_shared<LocalPermissions>());
    Service<IPreferences>().SetInt("RequestedPermissions", 1);
    m_engine.Provide<platform::IExpansionFile>(
        std::make_shared<LocalExpansionFile>(std::filesystem::path(m_content.baked).parent_path(), m_content.baked));

    m_engine.Provide<platform::IDeviceInfo>(std::make_shared<LocalDeviceInfo>(prepared.deviceIdentifier));
    m_engine.Provide<platform::INetworkConnectivity>(std::make_shared<LocalNetworkConnectivity>(options.offline));
    m_engine.Provide<platform::IAdvertisingNetwork>(std::make_shared<LocalAdvertising>());
    LocalBilling::Options billing = LocalBilling::ReadOptions(m_content.content + "/online");
    billing.privateKeyPem = prepared.billingKey;
    m_engine.Provide<platform::IBilling>(std::make_shared<LocalBilling>(m_files, std::move(billing)));
    m_engine.Provide<platform::IAlertViews>(std::make_shared<LocalAlertViews>());
    // The reminders are watched off the frames only in a window: elsewhere the calendar is a test's to move.
    m_engine.Provide<platform::ILocalNotificationsPlatform>(std::make_shared<LocalNotifications>(
        m_files, options.clock, /*watch=*/options.window != nullptr, /*desktop=*/options.window != nullptr));
    m_engine.Provide<platform::IPushNotificationsPlatform>(std::make_shared<LocalPushNotifications>(m_files));
    m_engine.Provide<platform::IWebViews>(std::make_shared<LocalWebViews>());
    // A player's shares go to the desktop's pictures; a run without a window keeps them in its data folder.
    m_engine.Provide<platform::ISocialSharing>(std::make_shared<LocalSocialSharing>(
        m_files, options.window ? LocalSocialSharing::DesktopPicturesFolder() : std::nullopt));
    // A run without a window is a test's or a script's: it has a network of its own unless it is given one.
    std::string socialFolder = options.socialNetworkFolder;
    if (socialFolder.empty()) {
        socialFolder = options.window ? SocialTokens::DefaultFolder() : m_dataFolder.Path() + "/social-network";
    }
    m_engine.Provide<platform::ISocialNetwork>(std::make_shared<LocalSocialNetwork>(m_files, std::move(socialFolder)));
    // Taking back the game's access belongs to the network's own pages; the game's page offers it for the stand-in.
    game::SocialScreen::SetRevoke([] {
        if (auto* network = dynamic_cast<LocalSocialNetwork*>(FindService<platform::ISocialNetwork>())) {
            network->Revoke();
        }
    });
    m_engine.Provide<platform::IWebBrowser>(
        std::make_shared<LocalWebBrowser>(m_files, /*launch=*/options.window != nullptr));
    m_engine.Provide<platform::ICrashReporter>(std::make_shared<FileCrashReporter>(m_files));
    m_engine.Provide<platform::IEngineAnalytics>(std::make_shared<LocalEngineAnalytics>(m_files));
    m_engine.Provide<platform::ICloudAnalytics>(std::make_shared<LocalCloudAnalytics>(m_files));
    m_engine.Provide<platform::IAttribution>(std::make_shared<LocalAttribution>(m_files));
    m_engine.Provide<platform::ISocialAppEvents>(std::make_shared<LocalSocialAppEvents>(m_files));
    m_cloudFiles =
        std::make_shared<DiskFileSystem>(m_cloudFolder.empty() ? m_dataFolder.Path() + "/cloud" : m_cloudFolder);
    auto gameServices = std::make_shared<LocalGameServices>(m_cloudFiles);
    // The stand-in has no screens of its own: the game draws them, saying that they stand in.
    gameServices->OnShow.Add(
        gameServices.get(),
        [services = gameServices.get()](const std::string& title, const LocalGameServices::Records& records) {
            game::GameServicesScreen::Open(title, records, [services] { services->SignOut(); });
        });
    m_engine.Provide<platform::IGameServices>(gameServices);
}

} // namespace vusk::desktop
