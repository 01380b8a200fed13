#pragma once

#include "desktop/ContentFolders.h"
#include "desktop/ScreenSize.h"
#include "desktop/services/DataFolder.h"
#include "engine/Diagnostics.h"
#include "engine/Engine.h"

#include <future>
#include <string>
#include <vector>

namespace vusk::engine {
class DocumentReader;
class IFileSystem;
class PagesAhead;
} // namespace vusk::engine

namespace vusk::desktop {

class DiskFileSystem;
class IGlSurface;

/// The player's data folder, claimed, with what the host takes from it before the game's first frame: the device's
/// identifier, which must be on the disk before the device can first log in, and the billing stand-in's key. A new
/// game writes and syncs both, which a busy disk can make slow.
struct PreparedFolder {
    /// Claims the folder at `path` and reads or makes both files. Throws DataFolder::Unavailable.
    static PreparedFolder Prepare(const std::string& path, const ContentFolders& content);

    DataFolder folder;
    std::shared_ptr<DiskFileSystem> files;
    std::string deviceIdentifier;
    std::string billingKey;
    /// What went wrong on the way and was got over, for the log once the host listens to it.
    std::vector<std::string> warnings;
};

/// A data folder being prepared on a thread of its own, so that a new game's first syncs go on while the window and
/// its drawing context are made.
class FolderAhead {
public:
    FolderAhead(std::string path, const ContentFolders& content);

    /// Waits until it is ready. Throws what preparing it threw.
    PreparedFolder Take();

private:
    std::future<PreparedFolder> m_prepared;
};

struct HostOptions {
    std::string dataFolder;
    /// Where the stand-in for the game services keeps saved games. Two data folders that share one are two devices of
    /// one player. Empty for a folder of the data folder's own.
    std::string cloudFolder;
    std::shared_ptr<engine::IClock> clock;
    std::uint64_t seed = 1;
    ScreenSize screen;

    /// The player's window, which must outlive the host. Without one the game is silent and draws only on demand.
    IGlSurface* window = nullptr;
    /// Without a window, whether the pictures asked for (a screenshot, a saved game's cover) are drawn at all. A long
    /// run that reads none of them goes quicker without a graphics device: the game still lays out and hit-tests as
    /// ever, and the pictures it reads back are blank.
    bool drawsPictures = true;

    /// Where the online platform is: an address, LOCAL_SERVER for the machine's own vusk-server (found, or started),
    /// or empty for none, and the game plays offline.
    std::string server;
    static constexpr const char* LOCAL_SERVER = "local";
    /// A PEM file of certificate authorities that the game trusts for its server besides the system's; empty for the
    /// system's alone.
    std::string serverCa;
    /// The device has no network for the whole run, whatever the server.
    bool offline = false;
    /// The folder of the machine's own social network, which its data folders share. Empty for the desktop's
    /// ($XDG_DATA_HOME/vusk-social) in a window, and for one of the data folder's own without one.
    std::string socialNetworkFolder;
    /// The written content being read ahead, from GameHost::ReadContentAhead; null to read each document when it is
    /// first asked for.
    std::shared_ptr<engine::DocumentReader> readAhead;
    /// The first scene's pages being made ahead, from GameHost::MakePagesAhead; null to make each when first drawn.
    std::shared_ptr<engine::PagesAhead> pagesAhead;
    /// `dataFolder` being prepared ahead, from GameHost::PrepareFolderAhead; null to prepare it as the host is made.
    std::shared_ptr<FolderAhead> folderAhead;
};

/// One run of the game on this machine: an engine that knows the game's types and has the desktop's devices and
/// stand-ins. Whoever owns the host listens to the diagnostics, calls Start, runs the frames and quits the engine.
class GameHost : public Tracked {
public:
    static constexpr const char* FIRST_SCENE = "Launch";

    /// Throws std::runtime_error, with a message for the player, when the content is missing or the data folder cannot
    /// be had. No save has been touched by then.
    explicit GameHost(const HostOptions& options);

    /// Begins reading the written content on a thread of its own, the start's scenes first, so that the reading goes on
    /// while the window and its drawing context are made. For HostOptions::readAhead.
    static std::shared_ptr<engine::DocumentReader> ReadContentAhead();
    /// Begins making the levels of the pages that the first scene draws, on a thread of their own, from the list of
    /// sprites and the scene that `reader` reads. For HostOptions::pagesAhead.
    static std::shared_ptr<engine::PagesAhead> MakePagesAhead(std::shared_ptr<engine::DocumentReader> reader);
    /// Begins claiming the data folder and reading or making its first files on a thread of its own. For
    /// HostOptions::folderAhead.
    static std::shared_ptr<FolderAhead> PrepareFolderAhead(std::string dataFolder);
    ~GameHost();

    engine::Engine& GetEngine() { return m_engine; }

    /// Has the first frame load a scene.
    void Start(std::string scene = FIRST_SCENE);

    /// Lets F12 open the developers' menu, in a build that has it; in any other the menu is not there to open.
    void ArmDebugMenu();

    /// As the death of the process: what the game handed to the system stays, and nothing that it does afterwards,
    /// while the host is taken down, reaches the disk.
    void Abandon();

    /// How long a removed data folder may go unnoticed. Asking the system about the folder every frame costs more than
    /// the rest of the watch; a few times a second finds it as surely.
    static constexpr double DATA_FOLDER_CHECK_SECONDS = 0.25;

private:
    GameHost(const HostOptions& options, ContentFolders content);
    GameHost(const HostOptions& options, ContentFolders content, PreparedFolder prepared);

    void ProvideDevices(const HostOptions& options);
    void ProvideStandIns(const HostOptions& options, const PreparedFolder& prepared);
    void ProvideOnline(const HostOptions& options);
    void ReportException(engine::Severity severity, std::string_view message);
    /// A data folder removed during play is written again, with all that the game holds, and claimed again.
    void WatchDataFolder();

    ContentFolders m_content;
    DataFolder m_dataFolder;
    std::string m_cloudFolder;
    std::shared_ptr<engine::IClock> m_clock;
    double m_dataFolderCheckedAt = 0;
    std::shared_ptr<DiskFileSystem> m_files;
    std::shared_ptr<DiskFileSystem> m_cloudFiles;
    std::unique_ptr<IGlSurface> m_offScreenSurface;
    engine::Engine m_engine;
    bool m_dataFolderIsUnwritable = false;
};

} // namespace vusk::desktop
