#pragma once

#include "base/DateTime.h"
#include "base/JsonValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace vusk::Vorlan::Tessix {

/// Typed reads from the JSON maps of platform replies. A number reads as any numeric type (a fraction rounds to the
/// nearest whole number, halves to the even one), but text never reads as a number, nor a number as a flag.
class Helpers {
public:
    template <class T>
    static constexpr bool IS_NUMERIC =
        std::is_same_v<T, double> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> ||
        std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::uint8_t>;

    /// False, with `value` the default, when the key is missing, null or not a number. A number that does not fit T
    /// is clamped to T's range.
    template <class T>
        requires IS_NUMERIC<T>
    static bool TryGetNumericValue(const JsonObject& map, std::string_view key, T defaultValue, T& value) {
        value = defaultValue;
        const std::optional<double> number = NumberAt(map, key);
        if (!number) {
            return false;
        }
        if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<T>(*number);
        } else if (const std::optional<std::int64_t> whole = WholeAt(map, key)) {
            value = Clamp<T>(*whole);
        } else {
            value = ClampRounded<T>(*number);
        }
        return true;
    }

    /// Numbers as TryGetNumericValue; strings, maps, lists and flags only when the value is of that kind; an
    /// optional 64-bit integer from a whole number.
    template <class T>
    static bool TryGetTypedValue(const JsonObject& map, std::string_view key, T defaultValue, T& value) {
        if constexpr (IS_NUMERIC<T>) {
            return TryGetNumericValue<T>(map, key, defaultValue, value);
        } else {
            value = std::move(defaultValue);
            const JsonValue* found = map.Find(std::string(key));
            if (!found) {
                return false;
            }
            if constexpr (std::is_same_v<T, std::optional<std::int64_t>>) {
                if (const auto whole = found->AsInt64()) {
                    value = *whole;
                    return true;
                }
                return false;
            } else if constexpr (std::is_same_v<T, bool>) {
                if (const auto* flag = std::get_if<bool>(&found->GetData())) {
                    value = *flag;
                    return true;
                }
                return false;
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (const auto* text = std::get_if<std::string>(&found->GetData())) {
                    value = *text;
                    return true;
                }
                return false;
            } else if constexpr (std::is_same_v<T, JsonObject>) {
                if (const JsonObject* object = found->AsObject()) {
                    value = *object;
                    return true;
                }
                return false;
            } else {
                static_assert(std::is_same_v<T, JsonArray>, "a type that platform replies do not hold");
                if (const JsonArray* list = found->AsArray()) {
                    value = *list;
                    return true;
                }
                return false;
            }
        }
    }

    /// As above, with the type's empty value as the default.
    template <class T>
    static bool TryGetTypedValue(const JsonObject& map, std::string_view key, T& value) {
        return TryGetTypedValue<T>(map, key, T{}, value);
    }

    static DateTime EpochTimeStamp();
    /// The Unix epoch plus that many seconds; negative ones count back.
    static DateTime EpochTimeToUTCTime(std::int64_t seconds);

    /// A readable dump of a reply for the developers, one entry a line, indented by tabs. Only for replies that hold
    /// no session, token or profile: NetworkLog redacts those.
    static std::string LogResponse(const JsonObject& map, int indentLevel = 0);
    /// The same for a reply that is a list.
    static std::string LogResponseList(const JsonArray& list, int indentLevel = 0);

private:
    static std::optional<double> NumberAt(const JsonObject& map, std::string_view key);
    static std::optional<std::int64_t> WholeAt(const JsonObject& map, std::string_view key);

    template <class T>
    static T Clamp(std::int64_t whole) {
        if constexpr (std::is_same_v<T, std::int64_t>) {
            return whole;
        } else {
            return static_cast<T>(
                std::clamp<std::int64_t>(whole, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        }
    }
    template <class T>
    static T ClampRounded(double number) {
        const double rounded = RoundHalfEven(number);
        if (!(rounded > static_cast<double>(std::numeric_limits<T>::min()))) {
            return std::numeric_limits<T>::min();
        }
        if (rounded >= static_cast<double>(std::numeric_limits<T>::max())) {
            return std::numeric_limits<T>::max();
        }
        return static_cast<T>(rounded);
    }
    static double RoundHalfEven(double number);
};

} // namespace vusk::Vorlan::Tessix
