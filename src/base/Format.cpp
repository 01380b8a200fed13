/*
 * Fills brace patterns with arguments. FormatList walks the pattern from left to right, copies
 * plain text and hands the inside of each placeholder to FillPlaceholder. That picks the argument,
 * has FormatArg::Text spell it through Writer, and pads the result. A lone brace or an unusable
 * placeholder throws, so the caller gets no partial text.
 */
#include "base/Format.h"

#include "base/NumberText.h"
#include "base/Numbers.h"
#include "base/Utf8.h"

namespace vusk {
namespace {

// Bounds the padding a pattern can ask for, and keeps std::abs away from the lowest int, whose
// negation would overflow.
constexpr int MAX_WIDTH = 1000;

/// Writes each kind of argument.
struct Writer {
    std::string_view format;
    const Culture& culture;

    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(DateTime time) const { return time.ToString(format, culture); }
    // Takes the five numeric types of the variant; text and dates go to the overloads above, as a
    // non-template wins an equal match.
    std::string operator()(auto number) const { return NumberText(number, format, culture); }
};

/// Fills what stands between a pair of braces.
std::string FillPlaceholder(const Culture& culture, std::string_view inside, std::span<const FormatArg> arguments) {
    // The colon is sought first, so the comma in "{0:#,##0}" belongs to the format. "{1,-8:N2}"
    // gives index 1, width -8 and format "N2".
    const std::size_t colon = inside.find(':');
    const std::string_view head = inside.substr(0, colon);
    const std::size_t comma = head.find(',');
    const std::optional<int> index = ParseInt(head.substr(0, comma));
    const std::optional<int> width = comma == head.npos ? 0 : ParseInt(head.substr(comma + 1));
    if (!index || *index < 0 || *index >= std::ssize(arguments) || !width || *width < -MAX_WIDTH ||
        *width > MAX_WIDTH) {
        // The outer pairs are escaped braces, so an inside of "5" is shown as "{5}".
        throw FormatError(Format("{{{0}}} cannot be filled from {1} arguments", inside, arguments.size()));
    }

    std::string text = arguments[*index].Text(colon == inside.npos ? "" : inside.substr(colon + 1), culture);
    if (*width != 0) {
        // With width 5, "42" lacks 3 spaces and gets them in front; with -5 they follow it. Longer
        // text lacks 0 and is not cut.
        const int missing = std::max(0, std::abs(*width) - static_cast<int>(Utf8Length(text)));
        text.insert(*width > 0 ? text.begin() : text.end(), missing, ' ');
    }
    return text;
}

} // namespace

// Defined here so that callers do not each compile the variant's machinery.
FormatArg::FormatArg() = default;
FormatArg::FormatArg(const FormatArg& other) = default;
FormatArg& FormatArg::operator=(const FormatArg& other) = default;
FormatArg::~FormatArg() = default;
FormatArg::FormatArg(std::string_view text) : m_value(std::string(text)) {}
FormatArg::FormatArg(std::int64_t number) : m_value(number) {}
FormatArg::FormatArg(std::uint64_t number) : m_value(number) {}
FormatArg::FormatArg(float number) : m_value(number) {}
FormatArg::FormatArg(double number) : m_value(number) {}
FormatArg::FormatArg(Decimal number) : m_value(number) {}
FormatArg::FormatArg(DateTime time) : m_value(time) {}

std::string FormatArg::Text(std::string_view format, const Culture& culture) const {
    return std::visit(Writer{format, culture}, m_value);
}

std::string FormatList(const Culture& culture, std::string_view pattern, std::span<const FormatArg> arguments) {
    std::string text;
    std::string_view rest = pattern;
    for (std::size_t brace = rest.find_first_of("{}"); brace != rest.npos; brace = rest.find_first_of("{}")) {
        text += rest.substr(0, brace);
        rest.remove_prefix(brace);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            text += rest.front();
            rest.remove_prefix(2);
            continue;
        }
        const std::size_t close = rest.find('}');
        // Here `rest` starts at a single brace: position 0 means it is itself a '}', and npos
        // means a '{' that never closes.
        if (close == 0 || close == rest.npos) {
            throw FormatError(Format("A brace has no partner in \"{0}\"", pattern));
        }
        // Filled text goes straight to the result and is not scanned again, so braces in an
        // argument survive.
        text += FillPlaceholder(culture, rest.substr(1, close - 1), arguments);
        rest.remove_prefix(close + 1);
    }
    return text.append(rest);
}

} // namespace vusk
