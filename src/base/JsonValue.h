#pragma once

#include "base/OrderedMap.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace vusk {

class JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonObject = OrderedMap<std::string, JsonValue>;

/// One node of a JSON tree, owning everything below it. An object keeps its members in order.
///
/// Reading never throws: a value of another kind, a missing member and a number that does not fit all give nothing,
/// so that `reply["user"]["level"].AsInt().value_or(1)` is safe whatever a peer sent.
class JsonValue {
public:
    /// Reading gives neither an unsigned number nor a float; they are here because they are written differently.
    using Data = std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, float, double, std::string, JsonArray,
                              JsonObject>;

    JsonValue(std::nullptr_t = nullptr);
    JsonValue(float number);
    JsonValue(double number);
    JsonValue(std::string text);
    JsonValue(std::string_view text) : JsonValue(std::string(text)) {}
    JsonValue(const char* text) : JsonValue(std::string(text)) {}
    JsonValue(char character) : JsonValue(std::string(1, character)) {}
    JsonValue(JsonArray elements);
    JsonValue(JsonObject members);

    template <std::same_as<bool> T>
    JsonValue(T flag) : m_data(flag) {}

    template <std::integral T>
        requires(!std::same_as<T, bool>)
    JsonValue(T number)
        : m_data(std::in_range<std::int64_t>(number) ? Data(static_cast<std::int64_t>(number))
                                                     : Data(static_cast<std::uint64_t>(number))) {}

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(m_data); }
    std::optional<bool> AsBool() const;
    /// Only a number that was written without a fraction or an exponent.
    std::optional<std::int64_t> AsInt64() const;
    std::optional<int> AsInt() const;
    /// Any number.
    std::optional<double> AsDouble() const;
    std::optional<std::string> AsString() const;

    const JsonArray* AsArray() const { return std::get_if<JsonArray>(&m_data); }
    JsonArray* AsArray() { return std::get_if<JsonArray>(&m_data); }
    const JsonObject* AsObject() const { return std::get_if<JsonObject>(&m_data); }
    JsonObject* AsObject() { return std::get_if<JsonObject>(&m_data); }

    /// A member of an object, or a null pointer. This tells a missing member from one that is null.
    const JsonValue* Find(std::string_view key) const;
    /// A member of an object, or a null value.
    const JsonValue& operator[](std::string_view key) const;

    const Data& GetData() const { return m_data; }

    /// Kinds count (1 is not 1.0), and so does the order of members.
    bool operator==(const JsonValue& other) const;

private:
    Data m_data;
};

/// A member of an object, or a null value, as JsonValue's operator[] reads it: for objects held as JsonObject.
const JsonValue& MemberOf(const JsonObject& object, std::string_view key);

} // namespace vusk
