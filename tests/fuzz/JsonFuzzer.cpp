#include "base/Bytes.h"
#include "base/Json.h"

#include <cstdlib>

using vusk::JSON;

/// Whatever was read must survive being written, in every style, and read again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string written = JSON::Serialise(JSON::Deserialise(vusk::AsText({data, size})));
    const std::string styled = JSON::Serialise(JSON::Deserialise(written), true, true);
    if (JSON::Serialise(JSON::Deserialise(styled)) != written) {
        std::abort();
    }
    return 0;
}
