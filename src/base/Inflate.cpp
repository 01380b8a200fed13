/*
 * Wraps zlib to unpack and pack headerless deflate data and to compute checksums. Inflate collects
 * output chunk by chunk under a limit, while Deflate sizes its buffer beforehand.
 */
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
    // At exactly maxSize the loop goes on, since the end of the stream may still be unread. The
    // size is tested between chunks, so the output overshoots by at most one chunk before it is
    // refused. Input that stops early makes zlib return an error status, which ends the loop.
    while (status == Z_OK && unpacked.size() <= maxSize) {
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        status = inflate(&stream, Z_NO_FLUSH);
        // zlib has moved next_out past its last byte, so a partly filled chunk adds just what was
        // written.
        unpacked.insert(unpacked.end(), chunk.data(), stream.next_out);
    }
    if (status != Z_STREAM_END || unpacked.size() > maxSize) {
        return std::nullopt;
    }
    return unpacked;
}

Bytes Deflate(ByteView bytes) {
    z_stream stream{};
    stream.next_in = bytes.data();
    stream.avail_in = static_cast<uInt>(bytes.size());
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
    const ScopeExit release([&] { deflateEnd(&stream); });
    Bytes packed(deflateBound(&stream, stream.avail_in));
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    // The bound leaves room for everything, so one call finishes.
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    return packed;
}

std::uint32_t Crc32(ByteView bytes) {
    uLong crc = crc32(0, nullptr, 0);
    // zlib takes a uInt length, so larger input goes in parts, each continuing from the previous
    // checksum.
    for (std::size_t done = 0; done < bytes.size();) {
        const auto part =
            static_cast<uInt>(std::min<std::size_t>(bytes.size() - done, std::numeric_limits<uInt>::max()));
        crc = crc32(crc, bytes.data() + done, part);
        done += part;
    }
    return static_cast<std::uint32_t>(crc);
}

} // namespace vusk
