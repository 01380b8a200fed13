#include "base/Bytes.h"
#include "base/Json.h"
#include "server/StrictJson.h"

#include <cstdlib>
#include <set>

using vusk::JSON;

/// What the server accepts as an envelope, the shared reader must read alike: the same members, each value the one
/// that its exact text reads as alone. Otherwise the bytes that are signed and the values that a route reads could
/// differ.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = vusk::AsText({data, size});
    std::vector<vusk::server::RawMember> members;
    if (!vusk::server::ReadRawObject(text, members, JSON::MAX_DEPTH)) {
        return 0;
    }
    const vusk::JsonValue whole = JSON::Deserialise(text);
    if (!whole.AsObject()) {
        std::abort();
    }
    std::set<std::string_view> keys;
    for (const vusk::server::RawMember& member : members) {
        // A key with escapes names another text once read, and a later duplicate replaces the earlier value.
        if (member.key.find('\\') != std::string_view::npos || !keys.insert(member.key).second) {
            return 0;
        }
    }
    for (const vusk::server::RawMember& member : members) {
        const vusk::JsonValue* read = whole.Find(member.key);
        if (!read || !(*read == JSON::Deserialise(member.value))) {
            std::abort();
        }
    }
    return 0;
}
