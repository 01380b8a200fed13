/*
 * Finds the user of a token through files: the token is hashed into a file name, the file is read,
 * and its content counts only if it has the form of a user identifier. Nothing is cached, so each
 * look-up sees the folder as it is then.
 */
#include "base/SocialTokens.h"

#include "base/Bytes.h"
#include "base/Hash.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace vusk::SocialTokens {

std::string DefaultFolder() {
    // A relative path is passed over as if the variable were unset.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        return std::string(data) + "/vusk-social";
    }
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        return std::string(home) + "/.local/share/vusk-social";
    }
    return {};
}

std::string FileOf(std::string_view token) {
    // The digest has a fixed length and only hexadecimal digits, so a slash or dots in a token
    // never reach the path.
    return "tokens/" + ToHex(Sha256(AsBytes(token)));
}

bool IsUserId(std::string_view id) {
    if (id.empty() || id.size() > 64) {
        return false;
    }
    for (const char c : id) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> UserOf(const std::string& folder, std::string_view token) {
    if (folder.empty() || token.empty()) {
        return std::nullopt;
    }
    std::ifstream file(folder + "/" + FileOf(token));
    if (!file) {
        return std::nullopt;
    }
    std::string id((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Line breaks at the end are dropped; a space there stays and fails the check.
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) {
        id.pop_back();
    }
    return IsUserId(id) ? std::optional(id) : std::nullopt;
}

} // namespace vusk::SocialTokens
