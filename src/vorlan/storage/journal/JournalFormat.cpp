#include "vorlan/storage/journal/JournalFormat.h"

#include "base/Utf8.h"

#include <bit>
#include <cstring>

namespace vusk::Vorlan::JournalFormat {

static_assert(std::endian::native == std::endian::little, "Numbers are copied into the file as they lie in memory");

namespace {

ByteView BytesOf(const auto& datum) {
    return {reinterpret_cast<const std::uint8_t*>(&datum), sizeof datum};
}

void WriteTyped(Bytes& out, TypeCode code, ByteView payload) {
    out.push_back(TYPED_VALUE);
    WriteCompressedInt32(out, 1 + payload.size());
    out.push_back(static_cast<std::uint8_t>(code));
    out.insert(out.end(), payload.begin(), payload.end());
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
    RequireBytes(payload, 1);
    return ToUtf16(AsText(payload)).front();
}

template <class T>
T InRange(const std::optional<T>& datum) {
    return datum ? *datum : throw std::runtime_error("A stored value is out of range for its type");
}

} // namespace

void WriteCompressedInt32(Bytes& out, std::size_t number) {
    for (; number >= 0x80; number >>= 7) {
        out.push_back(static_cast<std::uint8_t>(number | 0x80));
    }
    out.push_back(static_cast<std::uint8_t>(number));
}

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

void WriteText(Bytes& out, std::string_view text) {
    const ByteView bytes = AsBytes(text);
    out.push_back(TEXT_VALUE);
    WriteCompressedInt32(out, bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void WriteValue(Bytes& out, const Value& value) {
    const TypeCode code = value.GetTypeCode();
    const auto write = [&]<class T>(const T& datum) {
        if constexpr (std::same_as<T, std::string>) {
            WriteText(out, datum);
        } else if constexpr (std::same_as<T, Value::Nothing>) {
            WriteTyped(out, TypeCode::Empty, {});
        } else if constexpr (std::same_as<T, char16_t>) {
            WriteTyped(out, code, AsBytes(ToUtf8(std::u16string_view(&datum, 1))));
        } else if constexpr (std::same_as<T, Decimal>) {
            WriteTyped(out, code, BytesOf(datum.ToWords()));
        } else if constexpr (std::same_as<T, DateTime>) {
            WriteTyped(out, code, BytesOf(datum.ToBinary()));
        } else {
            WriteTyped(out, code, BytesOf(datum));
        }
    };
    std::visit(write, value.Data());
}

Value ReadTypedValue(ByteView codeAndPayload) {
    const auto code = static_cast<TypeCode>(Read<std::uint8_t>(codeAndPayload));
    const ByteView payload = codeAndPayload.subspan(1);
    switch (code) {
    case TypeCode::Boolean: return Read<std::uint8_t>(payload) != 0;
    case TypeCode::Char: return ReadChar(payload);
    case TypeCode::SByte: return Read<std::int8_t>(payload);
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

Sha1Digest HashRecord(HmacSha1& hmac, ByteView record, std::int32_t number) {
    return hmac.Compute(record, BytesOf(number));
}

} // namespace vusk::Vorlan::JournalFormat
