#include "base/Inflate.h"

#include "base/ScopeExit.h"

#include <algorithm>
#include <array>
#include <limits>

#define ZLIB_CONST
#include <zlib.h>

namespace vusk {

std::optional<Bytes> Inflate(ByteView packed, std::size_t maxSize) {
    z_stream stream{};
    stream.next_in = packed.data();
    stream.avail_in = static_cast<uInt>(std::min<std::size_t>(packed.size(), std::numeric_limits<uInt>::max()));
    // A negative window size is how zlib is told that there is no header.
    int status = inflateInit2(&stream, -MAX_WBITS);
    const ScopeExit release([&] { inflateEnd(&stream); });

    Bytes unpacked;
    std::array<std::uint8_t, 16384> chunk;
    while (status == Z_OK && unpacked.size() <= maxSize) {
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        status = inflate(&stream, Z_NO_FLUSH);
        unpacked.insert(unpacked.end(), chunk.data(), stream.next_out);
    }
    if (status != Z_STREAM_END || unpacked.size() > maxSize) {
        return std::nullopt;
    }
    return unpacked;
}

} // namespace vusk
