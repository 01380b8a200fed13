/*
 * Turns the game's command-line arguments into a CommandLine, or throws a Mistake whose text is
 * meant for the player. Parse walks the arguments once from left to right, and a flag that needs a
 * value pulls the following argument through takeValue. Values are checked as they are read, so
 * the first bad one ends the parse.
 */
#include "programs/vusk/CommandLine.h"

#include "base/Format.h"
#include "platform/IHttp.h"

#include <filesystem>
#include <fstream>

namespace vusk::desktop {
namespace {

// Turns the empty result for a bad size into a Mistake that names the allowed range and the text
// given.
ScreenSize ParseSize(const std::string& text) {
    if (const auto size = ScreenSize::Parse(text)) {
        return *size;
    }
    throw CommandLine::Mistake(Format("--size needs WxH with sides from {0} to {1}, not '{2}'", ScreenSize::MIN_SIDE,
                                      ScreenSize::MAX_SIDE, text));
}

// The error_code overload makes a missing path answer false instead of throwing. The file type is
// checked as well as the opening, so a folder is refused.
bool IsReadableFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::ifstream(path).good();
}

} // namespace

CommandLine CommandLine::Parse(std::span<char* const> arguments) {
    CommandLine line;
    // The loop has no step of its own: reading a flag moves next on, and so does takeValue. A flag
    // given twice keeps its last value, and a wrong argument after --help still throws.
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string flag = *next++;
        const auto takeValue = [&] {
            // The end is tested first, because next may not be dereferenced there. An empty
            // argument counts as no value.
            if (next == arguments.end() || **next == '\0') {
                throw Mistake(flag + " needs a value");
            }
            return std::string(*next++);
        };

        if (flag == "--help") {
            line.wantsHelp = true;
        } else if (flag == "--version") {
            line.wantsVersion = true;
        } else if (flag == "--data-dir") {
            line.dataFolder = takeValue();
        } else if (flag == "--size") {
            line.size = ParseSize(takeValue());
        } else if (flag == "--server") {
            line.server = takeValue();
            if (!platform::IsAllowedAddress(*line.server)) {
                throw Mistake("--server needs an https address, or http on this machine, not '" + *line.server + "'");
            }
        } else if (flag == "--server-ca") {
            line.serverCa = takeValue();
            if (!IsReadableFile(*line.serverCa)) {
                throw Mistake("--server-ca needs a readable file of certificates, not '" + *line.serverCa + "'");
            }
        } else if (flag == "--offline") {
            line.offline = true;
        } else if (flag == "--debug-menu") {
#if VUSK_DEBUG_TOOLS
            line.debugMenu = true;
#else
            throw Mistake("--debug-menu is only in builds made for developers, and this one is made for players");
#endif
        } else {
            throw Mistake("Unknown option '" + flag + "'");
        }
    }
    return line;
}

} // namespace vusk::desktop
