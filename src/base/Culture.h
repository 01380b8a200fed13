#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vusk {

class DateTime;

/// How a language and region write numbers and dates, change case and sort. It never changes, and is cheap to copy.
class Culture {
public:
    /// The invariant culture.
    Culture() : Culture(Invariant()) {}

    /// The same on every machine, for what is stored or sent: "1,234.5" and "12/31/2030 23:59:59".
    static const Culture& Invariant();
    /// That of the user's locale settings, or "en-US" when they name none.
    static const Culture& Device();
    /// The culture of a code such as "de-DE" or "de". Nothing for an unknown language.
    static std::optional<Culture> Create(std::string_view code);

    /// "de-DE", always with a region. Empty for the invariant culture.
    const std::string& Name() const;
    /// "German (Germany)".
    std::string EnglishName() const;

    const std::string& NumberGroupSeparator() const;
    const std::string& NumberDecimalSeparator() const;
    const std::string& CurrencyGroupSeparator() const;
    const std::string& CurrencyDecimalSeparator() const;

    /// These write the reading as it is, whatever its kind, and always by the Gregorian calendar.
    std::string ShortDate(DateTime time) const;
    std::string LongDate(DateTime time) const;
    std::string ShortTime(DateTime time) const;
    std::string LongTime(DateTime time) const;
    std::string MonthName(DateTime time, bool abbreviated) const;
    std::string DayName(DateTime time, bool abbreviated) const;
    /// Reads a short date, which a space and a long time may follow.
    std::optional<DateTime> ParseDate(std::string_view text) const;

    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;
    /// Dictionary order, as opposed to that of the bytes: negative when `a` comes first, 0 for a tie.
    int Compare(std::string_view a, std::string_view b) const;

    bool operator==(const Culture& other) const { return Name() == other.Name(); }

private:
    struct Data;

    explicit Culture(std::shared_ptr<const Data> data) : m_data(std::move(data)) {}

    std::shared_ptr<const Data> m_data;
};

} // namespace vusk
