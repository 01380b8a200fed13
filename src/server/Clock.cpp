/*
 * Keeps the game's clock in a single database row and makes the random generators that depend on
 * it. The row holds an offset to the system's time and, while the clock is stopped, the moment it
 * stands at, which wins over the offset. Reads go through ReadClockRow, and changes rewrite the
 * row whole, except MoveClock, which does its sum inside the database.
 */
#include "server/Clock.h"

#include <charconv>
#include <chrono>
#include <vector>

namespace vusk::server {

namespace {

// The defaults describe an untouched clock: no offset, and running because standsAt is empty.
struct ClockRow {
    std::int64_t offset = 0;
    std::optional<std::int64_t> standsAt;
};

ClockRow ReadClockRow(sql::Connection& connection) {
    sql::Statement& read = connection.Prepare("SELECT offset_seconds, stands_at FROM clock WHERE id = 1");
    ClockRow row;
    // Without a row the defaults stand, so a new database needs no setup.
    if (read.Step()) {
        row.offset = read.Int(0);
        if (!read.IsNull(1)) {
            row.standsAt = read.Int(1);
        }
    }
    read.Reset();
    return row;
}

// Replaces both columns, so a caller that changes one must first read the row to keep the other.
void WriteClockRow(sql::Connection& connection, const ClockRow& row) {
    sql::Statement& write =
        connection.Prepare("INSERT INTO clock (id, offset_seconds, stands_at) VALUES (1, ?, ?) ON CONFLICT (id) DO "
                           "UPDATE SET offset_seconds = excluded.offset_seconds, stands_at = excluded.stands_at");
    write.Bind(1, row.offset);
    if (row.standsAt) {
        write.Bind(2, *row.standsAt);
    } else {
        write.BindNull(2);
    }
    write.Run();
}

} // namespace

std::int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

ServerClock ReadServerClock(sql::Connection& connection) {
    const ClockRow row = ReadClockRow(connection);
    if (row.standsAt) {
        return {.seconds = *row.standsAt, .stands = true};
    }
    return {.seconds = SystemSeconds() + row.offset, .stands = false};
}

std::int64_t ServerSeconds(sql::Connection& connection) {
    return ReadServerClock(connection).seconds;
}

// Gives the stored offset even while the clock stands, when ServerSeconds does not use it.
std::int64_t ClockOffset(sql::Connection& connection) {
    return ReadClockRow(connection).offset;
}

// A standing moment is kept, so ServerSeconds does not change until the clock runs.
void SetClockOffset(sql::Connection& connection, std::int64_t seconds) {
    ClockRow row = ReadClockRow(connection);
    row.offset = seconds;
    WriteClockRow(connection, row);
}

void MoveClock(sql::Connection& connection, std::int64_t seconds) {
    // In one statement, so that moves made at once by two commands, at one process or two, both count.
    sql::Statement& move = connection.Prepare(
        "INSERT INTO clock (id, offset_seconds, stands_at) VALUES (1, ?, NULL) ON CONFLICT (id) DO UPDATE SET "
        "offset_seconds = CASE WHEN clock.stands_at IS NULL THEN clock.offset_seconds + excluded.offset_seconds "
        "ELSE clock.offset_seconds END, stands_at = clock.stands_at + excluded.offset_seconds");
    // With 60 bound, a running clock at offset 100 goes to 160, and its NULL moment stays NULL
    // since NULL plus a number is NULL. A clock standing at 1000 goes to 1060 and keeps its
    // offset.
    move.Bind(1, seconds);
    move.Run();
}

void StandClock(sql::Connection& connection) {
    ClockRow row = ReadClockRow(connection);
    if (!row.standsAt) {
        row.standsAt = SystemSeconds() + row.offset;
        WriteClockRow(connection, row);
    }
}

void ResetClock(sql::Connection& connection) {
    WriteClockRow(connection, {});
}

std::optional<std::int64_t> ParseClockMove(std::string_view text) {
    // The limit is 3162240000 seconds, counting 366 days to each year. Dividing it by the unit
    // below checks the count before multiplying, so the product cannot overflow: days may go up to
    // 36600.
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
    // Cuts off the sign and the unit: "+3d" leaves "3" and gives 259200, and "-1h" gives -3600. A
    // second minus, as in "+-3d", parses as a negative count and is refused.
    const std::string_view digits = text.substr(1, text.size() - 2);
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc() || end != digits.data() + digits.size() || count < 0 || count > MOST_SECONDS / unit) {
        return std::nullopt;
    }
    return text[0] == '-' ? -count * unit : count * unit;
}

std::mt19937_64 Dice(const ServerClock& clock, std::int64_t player, std::string_view purpose, std::int64_t count) {
    if (!clock.stands) {
        // Seeded once per thread and then drawn from on each call, so threads share no generator
        // and need no lock.
        thread_local std::mt19937_64 system(std::random_device{}());
        return std::mt19937_64(system());
    }
    // Every input goes into the seed whole: two throws that differ in any of them differ in their dice.
    std::vector<std::uint32_t> words;
    // Each number fills two 32-bit words, low half first, because seed_seq keeps just 32 bits of
    // each element. The purpose thus starts at the seventh word whatever the numbers are.
    for (const std::int64_t value : {player, clock.seconds, count}) {
        const auto bits = static_cast<std::uint64_t>(value);
        words.push_back(static_cast<std::uint32_t>(bits));
        words.push_back(static_cast<std::uint32_t>(bits >> 32));
    }
    for (const char letter : purpose) {
        words.push_back(static_cast<unsigned char>(letter));
    }
    std::seed_seq seed(words.begin(), words.end());
    return std::mt19937_64(seed);
}

} // namespace vusk::server
