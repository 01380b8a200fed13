/*
 * Derives key texts and nonces in hexadecimal and compares secrets without stopping early.
 */
#include "base/Signing.h"

#include "base/Hash.h"

#include <array>
#include <openssl/crypto.h>

namespace vusk {

std::string SigningKeyText(ByteView secret, ByteView control) {
    Bytes key(secret.size(), 0);
    for (std::size_t i = 0; i < key.size() && i < control.size(); ++i) {
        // Secret 0F 10 with control FF gives F0 00, hence "f000".
        key[i] = secret[i] ^ control[i];
    }
    return ToHex(key);
}

std::string NewNonce() {
    std::array<std::uint8_t, 32> bytes;
    StrongRandomBytes(bytes);
    return ToHex(bytes);
}

bool SecretsEqual(std::string_view a, std::string_view b) {
    // Sizes come first, since the comparison reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace vusk
