#pragma once

#include "base/Hash.h"
#include "vorlan/storage/Value.h"

/// The bytes of a journal file, as docs/journal-format.md describes them.
namespace vusk::Vorlan::JournalFormat {

/// "KV" and the version, 1.
inline constexpr std::array<std::uint8_t, 4> HEADER{'K', 'V', 1, 0};

inline constexpr std::uint8_t RECORD_START = '&';
inline constexpr std::uint8_t TEXT_VALUE = '$';
inline constexpr std::uint8_t TYPED_VALUE = '%';
inline constexpr std::uint8_t VALUES_END = '@';
inline constexpr std::uint8_t HASH_START = '#';
inline constexpr std::uint8_t RECORD_END = '\n';
inline constexpr std::size_t RANDOM_SIZE = 8;

/// Set to false by the first record of a compaction, and to true by the last.
inline constexpr std::string_view COMPACTION_MARKER_KEY = "JournalWasCompactedKey";

// The writers put their bytes at `out`, which must have room for the bound that goes with each, and give the end of
// what they wrote. A record is written into room made for it at once: grown a piece at a time, its vector spent more
// on checking and growing than on the bytes.

/// The most bytes that a compressed number takes.
inline constexpr std::size_t COMPRESSED_INT32_BOUND = 10;
std::uint8_t* WriteCompressedInt32(std::uint8_t* out, std::size_t number);

/// Takes the number from the front of `in`. Gives 0 when it is cut short or runs past five bytes.
std::int32_t ReadCompressedInt32(ByteView& in);

std::size_t TextBound(std::string_view text);
std::uint8_t* WriteText(std::uint8_t* out, std::string_view text);

std::size_t ValueBound(const Value& value);
/// The value must not be a null text.
std::uint8_t* WriteValue(std::uint8_t* out, const Value& value);

/// Reads what follows the length of a typed value. An unknown type gives a missing value; a payload that is too short
/// or out of range throws std::runtime_error.
Value ReadTypedValue(ByteView codeAndPayload);

/// `record` runs from the start marker to the last random byte, and `number` is its place in the file.
Sha1Digest HashRecord(HmacSha1& hmac, ByteView record, std::int32_t number);

} // namespace vusk::Vorlan::JournalFormat
