#pragma once

#include "base/Bytes.h"

#include <string>
#include <string_view>

namespace vusk {

/// The text whose ASCII bytes key a signer of the online protocols; both sides of the wire derive their keys so.
/// The key has one byte for each byte of the secret: the secret's byte exclusive-or the control byte at the same
/// place, or zero where the control bytes have run out. Written as lower-case hexadecimal, a secret of n bytes gives
/// a key of 2n characters.
std::string SigningKeyText(ByteView secret, ByteView control);

/// 32 bytes from the system's random source as 64 lower-case hexadecimal digits: the nonce of a signed request, and
/// the form of every token and session that the server hands out.
std::string NewNonce();

/// Compares two secrets in a time that does not depend on where they first differ.
bool SecretsEqual(std::string_view a, std::string_view b);

} // namespace vusk
