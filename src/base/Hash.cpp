#include "base/Hash.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstring>
#include <stdexcept>

namespace vusk {
namespace {

void Require(bool succeeded) {
    if (!succeeded) {
        throw std::runtime_error("The system's cryptography library failed");
    }
}

template <class Digest>
Digest Compute(const EVP_MD* algorithm, ByteView message) {
    Digest digest;
    Require(EVP_Digest(message.data(), message.size(), digest.data(), nullptr, algorithm, nullptr) == 1);
    return digest;
}

} // namespace

Sha1Digest Sha1(ByteView message) {
    return Compute<Sha1Digest>(EVP_sha1(), message);
}

Sha256Digest Sha256(ByteView message) {
    return Compute<Sha256Digest>(EVP_sha256(), message);
}

// The key's pads are hashed once, and each message then starts from a copy of the two states that they leave. The
// MAC interface of the library would copy its states through the provider's allocations on every message, which costs
// more than the hashing of a short record itself. Its block functions are deprecated for ordinary use, not for this.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

struct HmacSha1::Pads {
    SHA_CTX inner;
    SHA_CTX outer;
};

HmacSha1::HmacSha1(ByteView key) : m_pads(std::make_unique<Pads>()) {
    std::array<std::uint8_t, SHA_CBLOCK> inner{};
    std::array<std::uint8_t, SHA_CBLOCK> outer{};
    if (key.size() > SHA_CBLOCK) {
        // A key longer than a block is replaced by its hash.
        const Sha1Digest hashed = Sha1(key);
        std::memcpy(inner.data(), hashed.data(), hashed.size());
    } else if (!key.empty()) {
        std::memcpy(inner.data(), key.data(), key.size());
    }
    outer = inner;
    for (std::size_t i = 0; i < SHA_CBLOCK; ++i) {
        inner[i] ^= 0x36;
        outer[i] ^= 0x5c;
    }
    Require(SHA1_Init(&m_pads->inner) == 1 && SHA1_Update(&m_pads->inner, inner.data(), inner.size()) == 1 &&
            SHA1_Init(&m_pads->outer) == 1 && SHA1_Update(&m_pads->outer, outer.data(), outer.size()) == 1);
}

HmacSha1::HmacSha1(HmacSha1&&) noexcept = default;
HmacSha1& HmacSha1::operator=(HmacSha1&&) noexcept = default;
HmacSha1::~HmacSha1() = default;

Sha1Digest HmacSha1::Compute(ByteView message, ByteView suffix) {
    Sha1Digest digest;
    SHA_CTX context = m_pads->inner;
    Require(SHA1_Update(&context, message.data(), message.size()) == 1 &&
            SHA1_Update(&context, suffix.data(), suffix.size()) == 1 && SHA1_Final(digest.data(), &context) == 1);
    context = m_pads->outer;
    Require(SHA1_Update(&context, digest.data(), digest.size()) == 1 && SHA1_Final(digest.data(), &context) == 1);
    return digest;
}

#pragma GCC diagnostic pop

void StrongRandomBytes(std::span<std::uint8_t> buffer) {
    Require(RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) == 1);
}

} // namespace vusk
