/*
 * Looks up numbers for the header's typed reads, converts epoch seconds, and renders replies as
 * indented text. The rendering is recursive: LogMap and LogList write the brackets and pass their
 * entries to LogValue, which calls them again for nested containers, all appending to one string.
 */
#include "vorlan/tessix/Helpers.h"

#include "base/Json.h"

#include <cmath>

namespace vusk::Vorlan::Tessix {

std::optional<double> Helpers::NumberAt(const JsonObject& map, std::string_view key) {
    const JsonValue* found = map.Find(std::string(key));
    // A missing key and a value that is not a number give the same empty result.
    return found ? found->AsDouble() : std::nullopt;
}

std::optional<std::int64_t> Helpers::WholeAt(const JsonObject& map, std::string_view key) {
    const JsonValue* found = map.Find(std::string(key));
    return found ? found->AsInt64() : std::nullopt;
}

// 2.5 gives 2 and 3.5 gives 4, as long as nothing changes the thread's floating-point rounding
// mode.
double Helpers::RoundHalfEven(double number) {
    // The default rounding mode sends halves to the even neighbour.
    return std::nearbyint(number);
}

DateTime Helpers::EpochTimeStamp() {
    return DateTime::UnixEpoch();
}

DateTime Helpers::EpochTimeToUTCTime(std::int64_t seconds) {
    return DateTime::FromUnixSeconds(static_cast<double>(seconds));
}

namespace {

void LogValue(const JsonValue& value, int indentLevel, std::string& text);

void Indent(int level, std::string& text) {
    // A negative level counts as 0; cast to size_t unclamped, it would ask for an enormous run of
    // tabs.
    text.append(static_cast<std::size_t>(std::max(level, 0)), '\t');
}

void LogMap(const JsonObject& map, int indentLevel, std::string& text) {
    Indent(indentLevel, text);
    text += "{\n";
    for (const auto& [key, value] : map) {
        Indent(indentLevel + 1, text);
        text += key + ": ";
        LogValue(value, indentLevel + 1, text);
    }
    Indent(indentLevel, text);
    text += "}\n";
}

void LogList(const JsonArray& list, int indentLevel, std::string& text) {
    Indent(indentLevel, text);
    text += "[\n";
    for (const JsonValue& value : list) {
        Indent(indentLevel + 1, text);
        LogValue(value, indentLevel + 1, text);
    }
    Indent(indentLevel, text);
    text += "]\n";
}

void LogValue(const JsonValue& value, int indentLevel, std::string& text) {
    if (const JsonObject* map = value.AsObject()) {
        text += "\n";
        // One level deeper than the entry's own line: under a top-level key, indented by one tab,
        // the nested braces get two tabs and the keys inside them three.
        LogMap(*map, indentLevel + 1, text);
    } else if (const JsonArray* list = value.AsArray()) {
        text += "\n";
        LogList(*list, indentLevel + 1, text);
    } else if (const auto* string = std::get_if<std::string>(&value.GetData())) {
        // Written raw, without quotes or escapes, so the text "5" looks the same as the number 5,
        // and the dump cannot be parsed back as JSON.
        text += *string + "\n";
    } else {
        text += JSON::Serialise(value) + "\n";
    }
}

} // namespace

std::string Helpers::LogResponse(const JsonObject& map, int indentLevel) {
    std::string text;
    LogMap(map, indentLevel, text);
    return text;
}

std::string Helpers::LogResponseList(const JsonArray& list, int indentLevel) {
    std::string text;
    LogList(list, indentLevel, text);
    return text;
}

} // namespace vusk::Vorlan::Tessix
