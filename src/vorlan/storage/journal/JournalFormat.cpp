/*
 * Encodes and decodes the pieces that journal records are made of. Texts and typed values are both
 * written as a marker, a compressed length and their bytes, and a typed value's bytes begin with
 * its type code. The writers check no room themselves: the caller adds up the bounds first and
 * passes each returned end on to the next writer. The readers check lengths, since a file may hold
 * anything.
 */
#include "vorlan/storage/journal/JournalFormat.h"

#include "base/Utf8.h"

#include <bit>
#include <cstring>

namespace vusk::Vorlan::JournalFormat {

static_assert(std::endian::native == std::endian::little, "Numbers are copied into the file as they lie in memory");

namespace {

// A view of the datum's own memory, not a copy. A temporary such as ToWords() lasts until the end
// of the full expression, which is long enough for the WriteTyped call that it is passed to.
ByteView BytesOf(const auto& datum) {
    return {reinterpret_cast<const std::uint8_t*>(&datum), sizeof datum};
}

/// A typed value's marker, length and code, and the largest payload: a decimal's words.
constexpr std::size_t TYPED_BOUND = 1 + COMPRESSED_INT32_BOUND + 1 + sizeof(Decimal::Words);

std::uint8_t* WriteBytes(std::uint8_t* out, ByteView bytes) {
    // An empty view may have no memory behind it at all, which memcpy must not be given.
    if (!bytes.empty()) {
        std::memcpy(out, bytes.data(), bytes.size());
    }
    return out + bytes.size();
}

std::uint8_t* WriteTyped(std::uint8_t* out, TypeCode code, ByteView payload) {
    *out++ = TYPED_VALUE;
    // The length counts the code as well as the payload. An Int32 therefore has length 5 and takes
    // seven bytes in all: marker, length, code and four bytes of number.
    out = WriteCompressedInt32(out, 1 + payload.size());
    *out++ = static_cast<std::uint8_t>(code);
    return WriteBytes(out, payload);
}

void RequireBytes(ByteView bytes, std::size_t count) {
    if (bytes.size() < count) {
        throw std::runtime_error("A stored value is too short for its type");
    }
}

template <class T>
T Read(ByteView payload) {
    RequireBytes(payload, sizeof(T));
    T datum;
    std::memcpy(&datum, payload.data(), sizeof datum);
    return datum;
}

char16_t ReadChar(ByteView payload) {
    // At least one byte is needed, because front() on an empty text would be undefined.
    RequireBytes(payload, 1);
    return ToUtf16(AsText(payload)).front();
}

template <class T>
T InRange(const std::optional<T>& datum) {
    return datum ? *datum : throw std::runtime_error("A stored value is out of range for its type");
}

} // namespace

// Writes seven bits to a byte, lowest first, with the top bit set on each byte but the last. 300
// becomes AC 02: its low seven bits are 2C, plus 80, and then 300 >> 7 = 2. Zero still takes one
// byte.
std::uint8_t* WriteCompressedInt32(std::uint8_t* out, std::size_t number) {
    for (; number >= 0x80; number >>= 7) {
        *out++ = static_cast<std::uint8_t>(number | 0x80);
    }
    *out++ = static_cast<std::uint8_t>(number);
    return out;
}

// Reads at most five bytes, at shifts 0 to 28. Only the low four bits of the fifth fit, and its
// bit 3 lands on the sign, so the result can be negative and callers must allow for that. The
// bytes read are gone from `in` even when the result is 0 for a bad number.
std::int32_t ReadCompressedInt32(ByteView& in) {
    std::uint32_t number = 0;
    for (int shift = 0; shift < 32 && !in.empty(); shift += 7) {
        const std::uint32_t byte = in.front();
        in = in.subspan(1);
        number |= (byte & 0x7F) << shift;
        if (byte < 0x80) {
            return static_cast<std::int32_t>(number);
        }
    }
    return 0;
}

std::size_t TextBound(std::string_view text) {
    return 1 + COMPRESSED_INT32_BOUND + text.size();
}

std::uint8_t* WriteText(std::uint8_t* out, std::string_view text) {
    *out++ = TEXT_VALUE;
    out = WriteCompressedInt32(out, text.size());
    return WriteBytes(out, AsBytes(text));
}

std::size_t ValueBound(const Value& value) {
    const auto* text = value.GetIf<std::string>();
    return text ? TextBound(*text) : TYPED_BOUND;
}

std::uint8_t* WriteValue(std::uint8_t* out, const Value& value) {
    const TypeCode code = value.GetTypeCode();
    const auto write = [&]<class T>(const T& datum) {
        if constexpr (std::same_as<T, std::string>) {
            return WriteText(out, datum);
        } else if constexpr (std::same_as<T, Value::Nothing>) {
            // Which kind of nothing it was is lost here: Empty and Missing are written alike, as a
            // code without payload, and ReadTypedValue gives Missing for both.
            return WriteTyped(out, TypeCode::Empty, {});
        } else if constexpr (std::same_as<T, char16_t>) {
            return WriteTyped(out, code, AsBytes(ToUtf8(std::u16string_view(&datum, 1))));
        } else if constexpr (std::same_as<T, Decimal>) {
            return WriteTyped(out, code, BytesOf(datum.ToWords()));
        } else if constexpr (std::same_as<T, DateTime>) {
            return WriteTyped(out, code, BytesOf(datum.ToBinary()));
        } else {
            return WriteTyped(out, code, BytesOf(datum));
        }
    };
    return std::visit(write, value.Data());
}

Value ReadTypedValue(ByteView codeAndPayload) {
    // Reading the code first also proves that there is at least one byte, which subspan(1) relies
    // on.
    const auto code = static_cast<TypeCode>(Read<std::uint8_t>(codeAndPayload));
    const ByteView payload = codeAndPayload.subspan(1);
    switch (code) {
    // Read as a byte and compared, because copying a byte other than 0 or 1 into a bool would be
    // undefined.
    case TypeCode::Boolean: return Read<std::uint8_t>(payload) != 0;
    case TypeCode::Char: return ReadChar(payload);
    case TypeCode::SByte: return Read<std::int8_t>(payload);
    // Value has no Byte kind, so this comes back as an Int16.
    case TypeCode::Byte: return Read<std::uint8_t>(payload);
    case TypeCode::Int16: return Read<std::int16_t>(payload);
    case TypeCode::UInt16: return Read<std::uint16_t>(payload);
    case TypeCode::Int32: return Read<std::int32_t>(payload);
    case TypeCode::UInt32: return Read<std::uint32_t>(payload);
    case TypeCode::Int64: return Read<std::int64_t>(payload);
    case TypeCode::UInt64: return Read<std::uint64_t>(payload);
    case TypeCode::Single: return Read<float>(payload);
    case TypeCode::Double: return Read<double>(payload);
    case TypeCode::Decimal: return InRange(Decimal::FromWords(Read<Decimal::Words>(payload)));
    case TypeCode::DateTime: return InRange(DateTime::FromBinary(Read<std::int64_t>(payload)));
    case TypeCode::String: return AsText(payload);
    default: return Value::Missing();
    }
}

// The number enters the hash as its four bytes in memory order, so changing its width or type
// would make existing files fail to verify.
Sha1Digest HashRecord(HmacSha1& hmac, ByteView record, std::int32_t number) {
    return hmac.Compute(record, BytesOf(number));
}

} // namespace vusk::Vorlan::JournalFormat
