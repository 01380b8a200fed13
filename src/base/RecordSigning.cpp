/*
 * Signs and checks records with Ed25519 through OpenSSL. Both directions read their PEM key
 * through one helper, set up a fresh context and hand the whole record over in a single call. A
 * failure at any step ends as an empty result or as false, never as an exception from OpenSSL.
 */
#include "base/RecordSigning.h"

#include "base/Bytes.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace vusk {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// The result holds null when the text does not parse or holds another kind of key, so callers test
// it before use.
Key ReadKey(std::string_view pem, bool isPrivate) {
    std::unique_ptr<BIO, decltype(&BIO_free)> in(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
    if (!in) {
        return {nullptr, &EVP_PKEY_free};
    }
    EVP_PKEY* key = isPrivate ? PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr)
                              : PEM_read_bio_PUBKEY(in.get(), nullptr, nullptr, nullptr);
    // PEM can carry other kinds, such as RSA, which would parse here too. The pointer has no owner
    // yet, so a refused key is freed by hand.
    if (key && EVP_PKEY_id(key) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(key);
        key = nullptr;
    }
    return {key, &EVP_PKEY_free};
}

} // namespace

std::optional<std::string> SignRecord(std::string_view privateKeyPem, std::string_view record) {
    const Key key = ReadKey(privateKeyPem, true);
    const Context context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The digest argument stays null because Ed25519 does its own hashing and OpenSSL refuses a
    // separate one.
    if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return std::nullopt;
    }
    Bytes signature(64);
    std::size_t length = signature.size();
    // The length goes in as the room available and comes back as the bytes written.
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(record.data()), record.size()) != 1) {
        return std::nullopt;
    }
    signature.resize(length);
    return ToBase64(signature);
}

bool VerifyRecord(std::string_view publicKeyPem, std::string_view record, std::string_view signature) {
    const std::optional<Bytes> bytes = FromBase64(signature);
    const Key key = ReadKey(publicKeyPem, false);
    const Context context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!bytes || !key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return false;
    }
    // Only 1 means a match; 0 is a mismatch and a negative value an error, so a plain truth test
    // would accept errors.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(),
                            reinterpret_cast<const unsigned char*>(record.data()), record.size()) == 1;
}

} // namespace vusk
