#include "base/Numbers.h"

#include "base/Strings.h"

#include <charconv>

namespace vusk {
namespace {

template <class T>
std::optional<T> Parse(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

} // namespace

double Round(double value, int decimals) {
    constexpr double FIRST_WITHOUT_FRACTION = 0x1p52;
    const double scale = std::pow(10.0, decimals);
    return std::abs(value) < FIRST_WITHOUT_FRACTION ? Round(value * scale) / scale : value;
}

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return Parse<std::int64_t>(text);
}

std::optional<std::uint64_t> ParseUInt64(std::string_view text) {
    return Parse<std::uint64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoreCase(Trim(text), "true")) {
        return true;
    }
    return EqualsIgnoreCase(Trim(text), "false") ? std::optional(false) : std::nullopt;
}

} // namespace vusk
