#include "server/Clock.h"

#include <charconv>
#include <chrono>

namespace vusk::server {

std::int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t ClockOffset(sql::Connection& connection) {
    sql::Statement& read = connection.Prepare("SELECT offset_seconds FROM clock WHERE id = 1");
    const std::int64_t offset = read.Step() ? read.Int(0) : 0;
    read.Reset();
    return offset;
}

void SetClockOffset(sql::Connection& connection, std::int64_t seconds) {
    connection
        .Prepare("INSERT INTO clock (id, offset_seconds) VALUES (1, ?) "
                 "ON CONFLICT (id) DO UPDATE SET offset_seconds = excluded.offset_seconds")
        .Bind(1, seconds)
        .Run();
}

std::optional<std::int64_t> ParseClockMove(std::string_view text) {
    constexpr std::int64_t MOST_SECONDS = std::int64_t{100} * 366 * 24 * 3600;
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) {
        return std::nullopt;
    }
    std::int64_t unit = 0;
    switch (text.back()) {
    case 's': unit = 1; break;
    case 'm': unit = 60; break;
    case 'h': unit = 3600; break;
    case 'd': unit = 86400; break;
    default: return std::nullopt;
    }
    const std::string_view digits = text.substr(1, text.size() - 2);
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc() || end != digits.data() + digits.size() || count < 0 || count > MOST_SECONDS / unit) {
        return std::nullopt;
    }
    return text[0] == '-' ? -count * unit : count * unit;
}

} // namespace vusk::server
