#include "base/Hash.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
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

EVP_MAC_CTX* NewHmacContext() {
    const std::unique_ptr<EVP_MAC, void (*)(EVP_MAC*)> hmac(EVP_MAC_fetch(nullptr, "HMAC", nullptr), EVP_MAC_free);
    return hmac ? EVP_MAC_CTX_new(hmac.get()) : nullptr;
}

} // namespace

Sha1Digest Sha1(ByteView message) {
    return Compute<Sha1Digest>(EVP_sha1(), message);
}

Sha256Digest Sha256(ByteView message) {
    return Compute<Sha256Digest>(EVP_sha256(), message);
}

HmacSha1::HmacSha1(ByteView key) : m_context(NewHmacContext(), EVP_MAC_CTX_free) {
    char algorithm[] = "SHA1";
    const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, algorithm, 0),
                                     OSSL_PARAM_construct_end()};
    // A null pointer would mean "keep the last key", not an empty one.
    const std::uint8_t* keyBytes = key.empty() ? AsBytes("").data() : key.data();
    Require(m_context && EVP_MAC_init(m_context.get(), keyBytes, key.size(), parameters) == 1);
}

Sha1Digest HmacSha1::Compute(ByteView message, ByteView suffix) {
    Sha1Digest digest;
    std::size_t length = 0;
    Require(EVP_MAC_init(m_context.get(), nullptr, 0, nullptr) == 1 &&
            EVP_MAC_update(m_context.get(), message.data(), message.size()) == 1 &&
            EVP_MAC_update(m_context.get(), suffix.data(), suffix.size()) == 1 &&
            EVP_MAC_final(m_context.get(), digest.data(), &length, digest.size()) == 1);
    return digest;
}

void StrongRandomBytes(std::span<std::uint8_t> buffer) {
    Require(RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) == 1);
}

} // namespace vusk
