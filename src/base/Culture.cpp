#include "base/Culture.h"

#include "base/DateTime.h"
#include "base/Strings.h"

#include <limits>
#include <stdexcept>
#include <unicode/coll.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

namespace vusk {
namespace {

/// Stands in for a status argument, and throws if the call that it was passed to failed.
class OrThrow {
public:
    ~OrThrow() noexcept(false) {
        if (U_FAILURE(m_status)) {
            throw std::runtime_error(std::string("Locale data cannot be used: ") + u_errorName(m_status));
        }
    }
    operator UErrorCode&() { return m_status; }

private:
    UErrorCode m_status = U_ZERO_ERROR;
};

std::string Narrow(const icu::UnicodeString& text) {
    std::string result;
    return text.toUTF8String(result);
}

icu::UnicodeString Widen(std::string_view text) {
    return icu::UnicodeString::fromUTF8(text);
}

bool IsKnownLanguage(std::string_view language) {
    std::int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    return std::any_of(locales, locales + count,
                       [&](const icu::Locale& known) { return known.getLanguage() == language; });
}

/// A formatter that neither shifts the reading to a time zone nor goes over to the Julian calendar before 1582.
std::unique_ptr<icu::SimpleDateFormat> DateFormatter(const icu::UnicodeString& pattern, const icu::Locale& locale) {
    icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), locale, OrThrow());
    calendar.setGregorianChange(std::numeric_limits<UDate>::lowest(), OrThrow());
    calendar.setLenient(false);
    auto formatter = std::make_unique<icu::SimpleDateFormat>(pattern, locale, OrThrow());
    formatter->setCalendar(calendar);
    return formatter;
}

} // namespace

struct Culture::Data {
    /// A form of date or time: the fields that a culture arranges in its own way, and the invariant arrangement.
    struct Form {
        const char16_t* fields;
        const char16_t* invariant;
    };
    static constexpr Form SHORT_DATE{u"yMd", u"MM/dd/yyyy"};
    static constexpr Form LONG_DATE{u"yMMMMEEEEd", u"EEEE, dd MMMM yyyy"};
    static constexpr Form SHORT_TIME{u"jm", u"HH:mm"};
    static constexpr Form LONG_TIME{u"jms", u"HH:mm:ss"};

    Data(std::string cultureName, const icu::Locale& language) : name(std::move(cultureName)), locale(language) {
        locale.setKeywordValue("calendar", "gregorian", OrThrow());
        locale.setKeywordValue("numbers", "latn", OrThrow());
        using Symbols = icu::DecimalFormatSymbols;
        const Symbols symbols(locale, OrThrow());
        numberGroup = Narrow(symbols.getSymbol(Symbols::kGroupingSeparatorSymbol));
        numberDecimal = Narrow(symbols.getSymbol(Symbols::kDecimalSeparatorSymbol));
        currencyGroup = Narrow(symbols.getSymbol(Symbols::kMonetaryGroupingSeparatorSymbol));
        currencyDecimal = Narrow(symbols.getSymbol(Symbols::kMonetarySeparatorSymbol));
        collator.reset(icu::Collator::createInstance(locale, OrThrow()));
    }

    icu::UnicodeString Pattern(Form form) const {
        if (name.empty()) {
            return form.invariant;
        }
        const std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, OrThrow()));
        // Few fonts have the narrow space that goes before "AM".
        return generator->getBestPattern(form.fields, OrThrow()).findAndReplace(u"\u202F", u" ");
    }

    std::string Write(DateTime time, const icu::UnicodeString& pattern) const {
        const DateTime wholeSeconds = time - TimeSpan(time.Ticks() % TimeSpan::TICKS_PER_SECOND);
        icu::UnicodeString text;
        return Narrow(DateFormatter(pattern, locale)->format(wholeSeconds.ToUnixSeconds() * 1000, text));
    }

    std::optional<DateTime> Read(const icu::UnicodeString& text, const icu::UnicodeString& pattern) const {
        icu::ParsePosition position;
        const double seconds = DateFormatter(pattern, locale)->parse(text, position) / 1000;
        const bool inRange =
            seconds >= DateTime::MinValue().ToUnixSeconds() && seconds < DateTime::MaxValue().ToUnixSeconds();
        if (position.getErrorIndex() >= 0 || position.getIndex() != text.length() || !inRange) {
            return std::nullopt;
        }
        return DateTime::FromUnixSeconds(seconds).WithKind(DateTimeKind::Unspecified);
    }

    std::string name;
    icu::Locale locale;
    std::string numberGroup;
    std::string numberDecimal;
    std::string currencyGroup;
    std::string currencyDecimal;
    std::unique_ptr<icu::Collator> collator;
};

const Culture& Culture::Invariant() {
    static const Culture INVARIANT(std::make_shared<const Data>("", icu::Locale::getUS()));
    return INVARIANT;
}

const Culture& Culture::Device() {
    static const Culture DEVICE = Create(icu::Locale::getDefault().getName()).value_or(*Create("en-US"));
    return DEVICE;
}

std::optional<Culture> Culture::Create(std::string_view code) {
    icu::Locale likely(Replace(code, "-", "_").c_str());
    if (!IsKnownLanguage(likely.getLanguage())) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    likely.addLikelySubtags(status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    const icu::Locale locale(likely.getLanguage(), likely.getCountry());
    return Culture(std::make_shared<const Data>(Replace(locale.getName(), "_", "-"), locale));
}

const std::string& Culture::Name() const {
    return m_data->name;
}

std::string Culture::EnglishName() const {
    icu::UnicodeString text;
    const icu::Locale plain(m_data->locale.getBaseName());
    return Name().empty() ? "Invariant" : Narrow(plain.getDisplayName(icu::Locale::getEnglish(), text));
}

const std::string& Culture::NumberGroupSeparator() const {
    return m_data->numberGroup;
}

const std::string& Culture::NumberDecimalSeparator() const {
    return m_data->numberDecimal;
}

const std::string& Culture::CurrencyGroupSeparator() const {
    return m_data->currencyGroup;
}

const std::string& Culture::CurrencyDecimalSeparator() const {
    return m_data->currencyDecimal;
}

std::string Culture::ShortDate(DateTime time) const {
    return m_data->Write(time, m_data->Pattern(Data::SHORT_DATE));
}

std::string Culture::LongDate(DateTime time) const {
    return m_data->Write(time, m_data->Pattern(Data::LONG_DATE));
}

std::string Culture::ShortTime(DateTime time) const {
    return m_data->Write(time, m_data->Pattern(Data::SHORT_TIME));
}

std::string Culture::LongTime(DateTime time) const {
    return m_data->Write(time, m_data->Pattern(Data::LONG_TIME));
}

std::string Culture::MonthName(DateTime time, bool abbreviated) const {
    return m_data->Write(time, abbreviated ? u"MMM" : u"MMMM");
}

std::string Culture::DayName(DateTime time, bool abbreviated) const {
    return m_data->Write(time, abbreviated ? u"EEE" : u"EEEE");
}

std::optional<DateTime> Culture::ParseDate(std::string_view text) const {
    const icu::UnicodeString date = m_data->Pattern(Data::SHORT_DATE);
    const std::optional<DateTime> withTime = m_data->Read(Widen(text), date + u" " + m_data->Pattern(Data::LONG_TIME));
    return withTime ? withTime : m_data->Read(Widen(text), date);
}

std::string Culture::ToUpper(std::string_view text) const {
    return Narrow(Widen(text).toUpper(m_data->locale));
}

std::string Culture::ToLower(std::string_view text) const {
    return Narrow(Widen(text).toLower(m_data->locale));
}

int Culture::Compare(std::string_view a, std::string_view b) const {
    return m_data->collator->compareUTF8(a, b, OrThrow());
}

} // namespace vusk
