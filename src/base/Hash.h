#pragma once

#include "base/Bytes.h"

#include <array>
#include <memory>

namespace vusk {

using Sha1Digest = std::array<std::uint8_t, 20>;
using Sha256Digest = std::array<std::uint8_t, 32>;

Sha1Digest Sha1(ByteView message);
Sha256Digest Sha256(ByteView message);

/// Signs any number of messages with one key, which is prepared only once.
/// Throws std::runtime_error when the system's cryptography cannot be used.
class HmacSha1 {
public:
    explicit HmacSha1(ByteView key);
    HmacSha1(HmacSha1&&) noexcept;
    HmacSha1& operator=(HmacSha1&&) noexcept;
    ~HmacSha1();

    /// The digest of `message` followed by `suffix`.
    Sha1Digest Compute(ByteView message, ByteView suffix = {});

private:
    struct Pads;

    std::unique_ptr<Pads> m_pads;
};

/// Fills the buffer with bytes that nobody can predict. A call has a high fixed cost, so ask for many at once.
void StrongRandomBytes(std::span<std::uint8_t> buffer);

} // namespace vusk
