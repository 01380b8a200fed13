/*
 * Carries the player's start options as plain data from Parse to the program's entry point, which
 * picks the defaults for options left empty.
 */
#pragma once

#include "desktop/ScreenSize.h"

#include <span>
#include <stdexcept>
#include <string>

namespace vusk::desktop {

/// What the player asked for when starting the game.
struct CommandLine {
    // A type of its own lets main tell a wrong command line from other failures: it catches
    // Mistake before std::exception, adds a hint at --help and leaves with code 2.
    class Mistake : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Neighbouring literals join into one text, so the debug line appears just in builds that
    // accept the flag.
    static constexpr const char* USAGE = R"(Usage: vusk [OPTION]...
Run a dungeon: rooms make gold, and monsters defend them against raiding heroes.

  --data-dir DIR  keep saves in DIR (default: $XDG_DATA_HOME/vusk)
  --size WxH      open a window of this size, such as 540x960 (default: fit the display)
  --server URL    play online with the server at URL: https, or http on this machine (default: this machine's own
                  vusk-server, started when none runs)
  --server-ca FILE
                  trust the certificate authorities in FILE (PEM) for the server, besides the system's
  --offline       play as a device without a network would, whatever the server
  --version       print the version and leave
  --help          print this text and leave
)"
#if VUSK_DEBUG_TOOLS
                                         R"(  --debug-menu    let F12 open the developers' menu
)"
#endif
                                         R"(
The mouse is your finger, the wheel scrolls and Escape goes back.
)";

    /// Takes the arguments after the program's name. Throws Mistake.
    static CommandLine Parse(std::span<char* const> arguments);

    // When both this and wantsVersion are set, main prints the help alone.
    bool wantsHelp = false;
    bool wantsVersion = false;
    // Empty means that main uses DataFolder::DefaultPath().
    std::optional<std::string> dataFolder;
    std::optional<ScreenSize> size;
    // Empty means HostOptions::LOCAL_SERVER; a value has passed platform::IsAllowedAddress.
    std::optional<std::string> server;
    std::optional<std::string> serverCa;
    bool offline = false;
    bool debugMenu = false;
};

} // namespace vusk::desktop
