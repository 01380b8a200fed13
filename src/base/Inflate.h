#pragma once

#include "base/Bytes.h"

namespace vusk {

/// Unpacks a raw deflate stream (RFC 1951), ignoring whatever follows its end. Gives nothing when the stream is
/// corrupt, cut short or holds more than `maxSize` bytes. Memory grows with the real output, not with `maxSize`.
std::optional<Bytes> Inflate(ByteView packed, std::size_t maxSize);

/// Packs bytes as a raw deflate stream (RFC 1951), as tightly as it can; Inflate unpacks it.
Bytes Deflate(ByteView bytes);

/// The CRC-32 of ZIP archives and PNG chunks.
std::uint32_t Crc32(ByteView bytes);

} // namespace vusk
