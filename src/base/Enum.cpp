/*
 * Rebuilds an enum's names and values from the text of its declaration, then answers lookups in
 * both directions. The EnumTable constructor goes through the enumerators in order and has
 * Initialiser work out each explicit value, which may refer to names already in the table. Lookups
 * are linear and take the first match, so of two names for one value the one declared first is
 * written.
 */
#include "base/Enum.h"

#include "base/Strings.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace vusk {
namespace {

using Entries = std::vector<EnumTable::Entry>;

std::optional<int> ValueOf(const Entries& entries, std::string_view name) {
    const auto entry = std::ranges::find(entries, name, &EnumTable::Entry::name);
    return entry == entries.end() ? std::nullopt : std::optional(entry->value);
}

/// Works out an enumerator's initialiser as the compiler did, with one method for each level of precedence.
class Initialiser {
public:
    Initialiser(std::string_view text, const Entries& earlier) : m_rest(text), m_earlier(earlier) {}

    // Text left over after the outermost level means the expression uses something the parser does
    // not know, and it throws rather than keep half a value.
    int Evaluate() {
        const int value = Or();
        if (!Trim(m_rest).empty()) {
            Refuse();
        }
        return value;
    }

private:
    int Or() {
        int value = And();
        while (Take("|")) {
            value |= And();
        }
        return value;
    }

    int And() {
        int value = Shift();
        while (Take("&")) {
            value &= Shift();
        }
        return value;
    }

    int Shift() {
        const int value = Sum();
        // The right side is a whole sum, as addition binds tighter: "1 << 2 + 1" is 8.
        return Take("<<") ? value << Sum() : value;
    }

    int Sum() {
        int value = Operand();
        // A minus is left for the operand to read as its sign.
        while (Take("+") || m_rest.starts_with('-')) {
            value += Operand();
        }
        return value;
    }

    // A sign or "~" applies to the next operand alone, so "~1 & 7" is -2 & 7, which is 6.
    // Parentheses start again at the lowest precedence.
    int Operand() {
        if (Take("-")) {
            return -Operand();
        }
        if (Take("~")) {
            return ~Operand();
        }
        if (Take("(")) {
            const int value = Or();
            Take(")");
            return value;
        }
        return NameOrNumber();
    }

    int NameOrNumber() {
        const int base = Take("0x") ? 16 : Take("0b") ? 2 : 10;
        const std::string_view word = m_rest.substr(0, m_rest.find_first_of(" |&<+-)"));
        std::optional<int> value = base == 10 ? ValueOf(m_earlier, word) : std::nullopt;
        // A word that is no earlier name must be a number to its last character, so "1u" is
        // refused. The emplace supplies the int that from_chars fills.
        if (!value && std::from_chars(word.begin(), word.end(), value.emplace(), base).ptr != word.end()) {
            Refuse();
        }
        m_rest.remove_prefix(word.size());
        return *value;
    }

    bool Take(std::string_view token) {
        m_rest = Trim(m_rest);
        if (!m_rest.starts_with(token)) {
            return false;
        }
        m_rest.remove_prefix(token.size());
        return true;
    }

    [[noreturn]] void Refuse() const {
        throw std::logic_error("Cannot read an enumerator's value at '" + std::string(m_rest) + "'");
    }

    std::string_view m_rest;
    const Entries& m_earlier;
};

} // namespace

EnumTable::EnumTable(std::string_view declaration) {
    for (const std::string_view enumerator : SplitViews(declaration, ',')) {
        const std::size_t equals = enumerator.find('=');
        const std::string_view name = Trim(enumerator.substr(0, equals));
        if (equals != std::string_view::npos) {
            // The value is worked out before the entry is added, so an initialiser sees just the
            // enumerators before it.
            m_entries.push_back({name, Initialiser(enumerator.substr(equals + 1), m_entries).Evaluate()});
        } else if (!name.empty()) {
            // Counts on from the previous entry: "None, A = 1 << 2, B" gives 0, 4 and 5. The check
            // for an empty name skips what follows a trailing comma.
            m_entries.push_back({name, m_entries.empty() ? 0 : m_entries.back().value + 1});
        }
    }
}

bool EnumTable::IsDefined(int value) const {
    return std::ranges::find(m_entries, value, &Entry::value) != m_entries.end();
}

// Names must match in case, and a single unknown one voids the whole text. With Read = 1 and Write
// = 2, "Read | Write" gives 3.
std::optional<int> EnumTable::Parse(std::string_view text) const {
    int combined = 0;
    for (const std::string_view name : SplitViews(text, '|')) {
        const std::optional<int> value = ValueOf(m_entries, Trim(name));
        if (!value) {
            return std::nullopt;
        }
        combined |= *value;
    }
    return combined;
}

std::string EnumTable::NameOf(int value) const {
    const auto entry = std::ranges::find(m_entries, value, &Entry::value);
    return entry == m_entries.end() ? std::to_string(value) : std::string(entry->name);
}

// Each name found removes its bits, so a combination declared after its parts is not listed again.
// With Read = 1, Write = 2, Both = 3 and Run = 4, the value 7 gives "Read|Write|Run".
std::string EnumTable::FlagsOf(int value) const {
    std::vector<std::string> names;
    int unnamed = value;
    for (const Entry& entry : m_entries) {
        if (entry.value != 0 && (unnamed & entry.value) == entry.value) {
            names.emplace_back(entry.name);
            unnamed &= ~entry.value;
        }
    }
    // A value with its own name uses that, so 3 gives "Both". Bits without a name make the whole
    // value a number, and so does 0 when no enumerator has it.
    return IsDefined(value) || unnamed != 0 || names.empty() ? NameOf(value) : Join(names, "|");
}

std::string EnumTable::Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : m_entries) {
        names.emplace_back(entry.name);
    }
    return Join(names, ", ");
}

} // namespace vusk
