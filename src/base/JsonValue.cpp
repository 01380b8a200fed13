#include "base/JsonValue.h"

namespace vusk {
namespace {

template <class T>
std::optional<T> Held(const JsonValue::Data& data) {
    const T* held = std::get_if<T>(&data);
    return held ? std::optional(*held) : std::nullopt;
}

} // namespace

JsonValue::JsonValue(std::nullptr_t) {}
JsonValue::JsonValue(float number) : m_data(number) {}
JsonValue::JsonValue(double number) : m_data(number) {}
JsonValue::JsonValue(std::string text) : m_data(std::move(text)) {}
JsonValue::JsonValue(JsonArray elements) : m_data(std::move(elements)) {}
JsonValue::JsonValue(JsonObject members) : m_data(std::move(members)) {}

std::optional<bool> JsonValue::AsBool() const {
    return Held<bool>(m_data);
}

std::optional<std::int64_t> JsonValue::AsInt64() const {
    return Held<std::int64_t>(m_data);
}

std::optional<int> JsonValue::AsInt() const {
    const std::optional<std::int64_t> number = AsInt64();
    return number && std::in_range<int>(*number) ? std::optional(static_cast<int>(*number)) : std::nullopt;
}

std::optional<double> JsonValue::AsDouble() const {
    return std::visit(
        []<class T>(const T& held) -> std::optional<double> {
            if constexpr (std::is_arithmetic_v<T> && !std::same_as<T, bool>) {
                return static_cast<double>(held);
            } else {
                return std::nullopt;
            }
        },
        m_data);
}

std::optional<std::string> JsonValue::AsString() const {
    return Held<std::string>(m_data);
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    const JsonObject* object = AsObject();
    return object ? object->Find(key) : nullptr;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
    static const JsonValue MISSING;
    const JsonValue* member = Find(key);
    return member ? *member : MISSING;
}

const JsonValue& MemberOf(const JsonObject& object, std::string_view key) {
    static const JsonValue MISSING;
    const JsonValue* member = object.Find(key);
    return member ? *member : MISSING;
}

bool JsonValue::operator==(const JsonValue& other) const {
    return m_data == other.m_data;
}

} // namespace vusk
