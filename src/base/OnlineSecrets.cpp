#include "base/OnlineSecrets.h"

#include "base/Json.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace vusk {
namespace {

constexpr std::size_t MAX_FILE_SIZE = 64 * 1024;

std::optional<Bytes> HexMember(const JsonValue& object, std::string_view key) {
    const std::optional<std::string> text = object[key].AsString();
    return text ? FromHex(*text) : std::nullopt;
}

/// The whole of a small regular file, or nothing when it is missing. Throws for anything else at that path.
std::optional<std::string> ReadSmallFile(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throw std::runtime_error("The online settings file " + path + " is unreadable.");
    }
    struct stat status{};
    std::string text;
    bool usable = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                  static_cast<std::size_t>(status.st_size) <= MAX_FILE_SIZE;
    if (usable) {
        text.resize(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t got = ::read(descriptor, text.data() + done, text.size() - done);
            if (got <= 0) {
                usable = got == 0 ? (text.resize(done), true) : false;
                break;
            }
            done += static_cast<std::size_t>(got);
        }
    }
    ::close(descriptor);
    if (!usable) {
        throw std::runtime_error("The online settings file " + path + " is not a small regular file.");
    }
    return text;
}

void WriteOwnerOnly(const std::string& path, std::string_view text) {
    const std::filesystem::path target(path);
    std::error_code ignored;
    std::filesystem::create_directories(target.parent_path(), ignored);
    ::chmod(target.parent_path().c_str(), 0700);
    // A name of this process's own: the game and the server it starts may both make the file at the same moment.
    const std::string temporary = path + ".new." + std::to_string(::getpid());
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool written = descriptor >= 0 && ::write(descriptor, text.data(), text.size()) == ssize_t(text.size()) &&
                   ::fsync(descriptor) == 0;
    if (descriptor >= 0) {
        written = ::close(descriptor) == 0 && written;
    }
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw std::runtime_error("The online settings file " + path + " could not be written.");
    }
}

} // namespace

std::optional<OnlineSecrets> OnlineSecrets::Parse(std::string_view json) {
    const JsonValue root = JSON::Deserialise(json);
    const JsonValue& platform = root["platform"];
    const JsonValue& game = root["gameServer"];
    OnlineSecrets secrets;
    const std::optional<std::string> appKey = platform["appKey"].AsString();
    std::optional<Bytes> parts[] = {HexMember(platform, "secret"), HexMember(platform, "control"),
                                    HexMember(game, "postSecret"), HexMember(game, "postControl"),
                                    HexMember(game, "getSecret"),  HexMember(game, "getControl")};
    if (!appKey || appKey->empty()) {
        return std::nullopt;
    }
    for (const std::optional<Bytes>& part : parts) {
        if (!part || part->empty()) {
            return std::nullopt;
        }
    }
    secrets.platformAppKey = *appKey;
    secrets.platformSecret = *parts[0];
    secrets.platformControl = *parts[1];
    secrets.gamePostSecret = *parts[2];
    secrets.gamePostControl = *parts[3];
    secrets.gameGetSecret = *parts[4];
    secrets.gameGetControl = *parts[5];
    return secrets;
}

std::string OnlineSecrets::ToJson() const {
    JsonObject platform;
    platform["appKey"] = JsonValue(platformAppKey);
    platform["secret"] = JsonValue(ToHex(platformSecret));
    platform["control"] = JsonValue(ToHex(platformControl));
    JsonObject game;
    game["postSecret"] = JsonValue(ToHex(gamePostSecret));
    game["postControl"] = JsonValue(ToHex(gamePostControl));
    game["getSecret"] = JsonValue(ToHex(gameGetSecret));
    game["getControl"] = JsonValue(ToHex(gameGetControl));
    JsonObject root;
    root["platform"] = JsonValue(std::move(platform));
    root["gameServer"] = JsonValue(std::move(game));
    return JSON::Serialise(JsonValue(std::move(root)), true) + "\n";
}

std::string DefaultOnlineSecretsPath() {
    // The XDG rules say to ignore a relative path.
    if (const char* configHome = std::getenv("XDG_CONFIG_HOME"); configHome && configHome[0] == '/') {
        return std::string(configHome) + "/vusk/online-secrets.json";
    }
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return std::string(home) + "/.config/vusk/online-secrets.json";
    }
    return {};
}

OnlineSecrets LoadOnlineSecrets(const std::string& settingsPath, const std::string& shippedPath) {
    std::optional<std::string> text = ReadSmallFile(settingsPath);
    if (!text) {
        const std::optional<std::string> shipped = ReadSmallFile(shippedPath);
        if (!shipped || !OnlineSecrets::Parse(*shipped)) {
            throw std::runtime_error("The shipped online settings " + shippedPath + " are missing or damaged.");
        }
        WriteOwnerOnly(settingsPath, *shipped);
        text = shipped;
    }
    struct stat status{};
    if (::stat(settingsPath.c_str(), &status) == 0 && (status.st_mode & 077) != 0) {
        ::chmod(settingsPath.c_str(), 0600);
    }
    std::optional<OnlineSecrets> secrets = OnlineSecrets::Parse(*text);
    if (!secrets) {
        throw std::runtime_error("The online settings file " + settingsPath + " is damaged: mend it or remove it.");
    }
    return *secrets;
}

} // namespace vusk
