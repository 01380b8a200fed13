#include "desktop/GameHost.h"
#include "desktop/Version.h"
#include "desktop/window/MainLoop.h"
#include "desktop/window/StartFailureDialog.h"
#include "desktop/window/SystemClock.h"
#include "desktop/window/Window.h"
#include "engine/Diagnostics.h"
#include "engine/Global.h"
#include "programs/vusk/CommandLine.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

namespace vusk::desktop {
namespace {

constexpr int EXIT_BAD_USAGE = 2;

/// Writes the engine's complaints to standard error. One that comes every frame is written once.
class ErrorPrinter : public Tracked {
public:
    void Print(engine::Severity severity, std::string_view message) {
        if (severity != engine::Severity::Info && message != m_last) {
            m_last = message;
            std::cerr << "vusk: " << message << '\n';
        }
    }

private:
    std::string m_last;
};

/// The stand-in for the game services keeps its account beside the default saves, so that a game on another data
/// folder plays as another device of the same player.
std::string SharedCloudFolder() {
    try {
        return (std::filesystem::path(DataFolder::DefaultPath()).parent_path() / "vusk-cloud").string();
    } catch (const DataFolder::Unavailable&) {
        return {};
    }
}

void Play(const CommandLine& line) {
    // Before the window, so that a broken installation is named as such even where there is no display.
    const ContentFolders folders = ContentFolders::Find();

    auto readAhead = GameHost::ReadContentAhead();
    auto pagesAhead = GameHost::MakePagesAhead(readAhead);
    const std::string dataFolder = line.dataFolder ? *line.dataFolder : DataFolder::DefaultPath();
    // A start that has no display leaves the data folder alone; once it has one, the folder is prepared while the
    // window and its drawing context are made.
    const Window::Video display;
    auto folderAhead = GameHost::PrepareFolderAhead(dataFolder);
    Window window(line.size);
    window.SetIcon(folders.baked + "/icon/vusk.png");
    ErrorPrinter printer;
    const auto clock = std::make_shared<SystemClock>();
    GameHost host({
        .dataFolder = dataFolder,
        .cloudFolder = SharedCloudFolder(),
        .clock = clock,
        .seed = std::random_device()(),
        .screen = window.GameScreen(),
        .window = &window,
        .server = line.server ? *line.server : HostOptions::LOCAL_SERVER,
        .serverCa = line.serverCa.value_or(""),
        .offline = line.offline,
        .readAhead = std::move(readAhead),
        .pagesAhead = std::move(pagesAhead),
        .folderAhead = std::move(folderAhead),
    });
    engine::Global<engine::Diagnostics>().OnMessage.Add(&printer, &ErrorPrinter::Print);
    if (line.debugMenu) {
        host.ArmDebugMenu();
    }
    host.Start();
    RunMainLoop(host.GetEngine(), window, *clock);
}

} // namespace
} // namespace vusk::desktop

int main(int argc, char** argv) {
    using namespace vusk::desktop;
    try {
        const auto line = CommandLine::Parse({argv + std::min(argc, 1), argv + argc});
        if (line.wantsHelp) {
            std::cout << CommandLine::USAGE;
        } else if (line.wantsVersion) {
            std::cout << "vusk " << Version() << '\n';
        } else {
            Play(line);
        }
        return EXIT_SUCCESS;
    } catch (const CommandLine::Mistake& mistake) {
        std::cerr << "vusk: " << mistake.what() << " (see vusk --help)\n";
        return EXIT_BAD_USAGE;
    } catch (const std::exception& exception) {
        std::cerr << "vusk: " << exception.what() << '\n';
        ShowStartFailure(exception.what());
        return EXIT_FAILURE;
    }
}
