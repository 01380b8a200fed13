/*
 * Turns the command line into one run of the driver and its outcome into an exit status.
 * ParseArguments fills a Request, and Run builds a Driver from it and then checks the content,
 * plays a script file or reads commands from standard input. Errors travel as exceptions up to
 * main, which prints them to stderr and picks the status.
 */
#include "base/Numbers.h"
#include "desktop/TemporaryFolder.h"
#include "programs/drive/CheckContent.h"
#include "programs/drive/Script.h"
#include "programs/drive/commands/AllCommands.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace vusk::drive {
namespace {

constexpr int EXIT_BAD_USAGE = 2;

constexpr const char* USAGE =
    R"(Usage: vusk-drive [--data-dir DIR] [--size WxH] [--seed N] [--server URL] [--server-ca FILE]
                  [--no-pictures] [--log] [SCRIPT]
       vusk-drive --check

Plays the game by a script, or by standard input, on a virtual clock and without a display.

  --data-dir DIR  where the saves and the clock are kept (default: a fresh temporary folder)
  --size WxH      the screen (default: 640x1136)
  --seed N        the dice (default: 1)
  --server URL    the online server to play against (default: none, and the game plays offline)
  --server-ca FILE
                  certificate authorities (PEM) trusted for that server besides the system's
  --no-pictures   draw nothing, for a quicker long run: screenshots fail, and the game's own pictures are blank
  --log           print the game's log
  --check         load all content, and the sources it was built from when they are at hand, and report their
                  mistakes

Commands:
)";

// A mistake on the command line, kept apart from other errors so that main can answer it with its
// own exit status.
class BadUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Request {
    DriverOptions options;
    std::optional<std::string> script;
    bool wantsCheck = false;
    bool wantsHelp = false;
};

template <class T>
T Valid(const std::optional<T>& value, const std::string& flag) {
    if (!value) {
        throw BadUsage("bad value for " + flag);
    }
    return *value;
}

Request ParseArguments(const std::vector<std::string>& arguments) {
    Request request;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& argument = *next++;
        // Takes the word after the flag and moves `next` past it, so the loop doesn't read it as
        // an argument of its own. In "--seed 7 tour", `next` stands on "7" after the flag is read
        // and on "tour" after this call. An empty word is refused like a missing one.
        const auto value = [&] {
            if (next == arguments.end() || next->empty()) {
                throw BadUsage(argument + " needs a value");
            }
            return *next++;
        };
        if (argument == "--data-dir") {
            request.options.dataFolder = value();
        } else if (argument == "--size") {
            request.options.screen = Valid(desktop::ScreenSize::Parse(value()), argument).Portrait();
        } else if (argument == "--seed") {
            request.options.seed = Valid(ParseUInt64(value()), argument);
        } else if (argument == "--server") {
            request.options.server = value();
        } else if (argument == "--server-ca") {
            request.options.serverCa = value();
            // Looked at here so that a bad path ends as a usage mistake before any game starts.
            // The error code keeps is_regular_file from throwing, and opening the file shows that
            // it can be read.
            if (std::error_code error; !std::filesystem::is_regular_file(request.options.serverCa, error) ||
                                       !std::ifstream(request.options.serverCa)) {
                throw BadUsage("cannot read " + request.options.serverCa);
            }
        } else if (argument == "--no-pictures") {
            request.options.drawsPictures = false;
        } else if (argument == "--log") {
            request.options.printsLog = true;
        } else if (argument == "--check") {
            request.wantsCheck = true;
        } else if (argument == "--help") {
            request.wantsHelp = true;
        } else if (argument.starts_with('-') || request.script) {
            // Catches unknown flags, a lone "-" and a second script.
            throw BadUsage("unexpected " + argument);
        } else {
            request.script = argument;
        }
    }
    return request;
}

void PrintHelp() {
    std::cout << USAGE;
    for (const Command& command : AllCommands()) {
        std::cout << "  " << command.usage << '\n';
    }
}

void Check(Driver& driver) {
    // Content is loaded into a running engine, so this comes first; no scene is needed.
    driver.StartEmpty();
    const std::vector<std::string> problems = CheckContent();
    for (const std::string& problem : problems) {
        std::cerr << problem << '\n';
    }
    if (!problems.empty()) {
        // The problems are already printed one to a line, so this only has to make the run fail.
        throw Failure("the content has mistakes");
    }
}

void PlayFile(Driver& driver, const std::string& path) {
    std::ifstream file(path);
    // Opening a directory as a stream can succeed on some systems, so it is ruled out separately.
    if (!file || std::filesystem::is_directory(path)) {
        throw Failure("cannot read " + path);
    }
    RunScript(driver, file, path, std::cout);
}

void Run(Request request) {
    // Declared before the driver so that it is destroyed after it: a driver that is destroyed with
    // the game still running writes its clock into this folder.
    std::optional<desktop::TemporaryFolder> temporary;
    if (request.options.dataFolder.empty()) {
        request.options.dataFolder = temporary.emplace().Path();
    }
    Driver driver(request.options);
    // A check takes precedence, so a script named beside --check is not played.
    if (request.wantsCheck) {
        Check(driver);
    } else if (request.script) {
        PlayFile(driver, *request.script);
    } else {
        RunScript(driver, std::cin, "stdin", std::cout);
    }
    // Closing here lets errors logged during shutdown throw and fail the run; the destructor would
    // kill the game instead. If the game has already quit, this does nothing.
    driver.Close();
}

} // namespace
} // namespace vusk::drive

int main(int argc, char** argv) {
    using namespace vusk::drive;
    // BadUsage must be caught first, since it is a std::exception too and the general handler
    // would give it the wrong status.
    try {
        // Skips the program's name; with an argc of 0 both pointers are equal and the list is
        // empty.
        const Request request = ParseArguments({argv + std::min(argc, 1), argv + argc});
        // Help is given only once the whole line has parsed, so a bad argument beside --help still
        // fails.
        if (request.wantsHelp) {
            PrintHelp();
        } else {
            Run(request);
        }
        return EXIT_SUCCESS;
    } catch (const BadUsage& mistake) {
        std::cerr << "vusk-drive: " << mistake.what() << " (see vusk-drive --help)\n";
        return EXIT_BAD_USAGE;
    } catch (const std::exception& exception) {
        std::cerr << "vusk-drive: " << exception.what() << '\n';
        return EXIT_FAILURE;
    }
}
