#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vusk {

/// Signs a record with an Ed25519 private key in PEM form; the signature is Base64 of its 64 bytes. Nothing when the
/// key cannot be read.
std::optional<std::string> SignRecord(std::string_view privateKeyPem, std::string_view record);

/// Whether the Base64 signature is the signature of exactly these bytes under the Ed25519 public key in PEM form.
/// False for a key or a signature that cannot be read.
bool VerifyRecord(std::string_view publicKeyPem, std::string_view record, std::string_view signature);

} // namespace vusk
