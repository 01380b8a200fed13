/*
 * Gives typed access to a parsed YAML value and reports misuse with the place where it was
 * written. The accessors check the kind and end in Fail, which always throws, so nothing after a
 * failed check runs. The scalar readers all go through Text, where a list or a map is turned away.
 */
#include "engine/content/ContentValue.h"

#include <charconv>

namespace vusk::engine {
namespace {

template <class Number>
Number ParseOrFail(const ContentValue& value, const std::string& expected) {
    std::string_view text = value.Text();
    // std::from_chars takes a minus sign but no plus, so "+5" is cut to "5".
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    Number number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // The whole text must be used up: "12px" stops at the "p" and fails, as do an empty text and a
    // number out of range.
    if (error != std::errc() || end != text.end()) {
        value.Fail("'" + value.Text() + "' is not " + expected);
    }
    return number;
}

} // namespace

ContentValue ContentValue::FromText(std::string_view text) {
    ContentValue value;
    value.m_kind = Kind::Scalar;
    value.m_text = text;
    return value;
}

const std::string& ContentValue::Text() const {
    if (IsList() || IsMap()) {
        Fail("expected a single value");
    }
    return m_text;
}

bool ContentValue::AsBool() const {
    if (Text() != "true" && Text() != "false") {
        Fail("'" + Text() + "' is neither true nor false");
    }
    return Text() == "true";
}

long long ContentValue::AsInteger() const {
    return ParseOrFail<long long>(*this, "a whole number");
}

double ContentValue::AsNumber() const {
    return ParseOrFail<double>(*this, "a number");
}

const std::vector<ContentValue>& ContentValue::Items() const {
    if (!IsList() && !IsNull()) {
        Fail("expected a list");
    }
    return m_items;
}

const std::vector<ContentValue::Entry>& ContentValue::Entries() const {
    if (!IsMap() && !IsNull()) {
        Fail("expected keys with values");
    }
    return m_entries;
}

const ContentValue* ContentValue::Find(std::string_view key) const {
    for (const Entry& entry : Entries()) {
        // The first entry with the key wins. Reading m_text directly does not throw for a key that
        // is a list or a map, as Text would.
        if (entry.key.m_text == key) {
            return &entry.value;
        }
    }
    return nullptr;
}

const ContentValue& ContentValue::At(std::string_view key) const {
    const ContentValue* value = Find(key);
    if (!value) {
        Fail("'" + std::string(key) + "' is missing");
    }
    return *value;
}

std::string ContentValue::Where() const {
    return m_file ? *m_file + ":" + std::to_string(m_line) : "";
}

void ContentValue::Fail(const std::string& problem) const {
    // Without a file there is no place to name. The plain exception lets Blame, called on a value
    // that has a file, add that value's place, while a ContentError passes through it unchanged.
    if (!m_file) {
        throw std::invalid_argument(problem);
    }
    throw ContentError(Where() + ": " + problem);
}

} // namespace vusk::engine
