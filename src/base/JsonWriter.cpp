#include "base/Json.h"

#include "base/Format.h"
#include "base/Utf8.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

namespace vusk {
namespace {

class Writer {
public:
    Writer(bool formatted, bool asciiOnly) : m_formatted(formatted), m_asciiOnly(asciiOnly) {}

    std::string TextOf(const JsonValue& value) && {
        Write(value);
        return std::move(m_text);
    }

private:
    void Write(const JsonValue& value) {
        std::visit([this](const auto& held) { Write(held); }, value.GetData());
    }

    void Write(std::nullptr_t) { m_text += "null"; }
    void Write(bool flag) { m_text += flag ? "true" : "false"; }
    void Write(std::integral auto number) {
        // A saved game is a long array of small numbers: each is written without a text of its own.
        char digits[std::numeric_limits<decltype(number)>::digits10 + 3];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), number);
        m_text.append(std::begin(digits), written.ptr);
    }
    void Write(std::floating_point auto number) { m_text += FormatValue(number, "R"); }

    void Write(const std::string& text) {
        m_text += '"';
        // Printable ASCII other than the quote and the backslash is written as it stands in every mode, so the run of
        // it that starts most texts is copied whole; the rest goes character by character.
        const auto plain = std::find_if(text.begin(), text.end(), [](char byte) {
            return byte < ' ' || byte > '~' || byte == '"' || byte == '\\';
        });
        m_text.append(text.begin(), plain);
        if (plain != text.end()) {
            for (const char32_t character : ToUtf32(std::string_view(plain, text.end()))) {
                WriteCharacter(character);
            }
        }
        m_text += '"';
    }

    void Write(const JsonArray& elements) {
        NewLine();
        Indent();
        WriteItems('[', elements, ']');
    }

    void Write(const JsonObject& members) { WriteItems('{', members, '}'); }

    void Write(const JsonObject::value_type& member) {
        Write(member.first);
        m_text += m_formatted ? ": " : ":";
        Write(member.second);
    }

    void WriteItems(char open, const auto& items, char close) {
        m_text += open;
        NewLine();
        ++m_level;
        for (bool first = true; const auto& item : items) {
            if (!std::exchange(first, false)) {
                m_text += ',';
                NewLine();
            }
            Indent();
            Write(item);
        }
        --m_level;
        NewLine();
        Indent();
        m_text += close;
    }

    void WriteCharacter(char32_t character) {
        constexpr std::u32string_view SPECIAL = U"\"\\\b\f\n\r\t";
        constexpr std::string_view NAMES = "\"\\bfnrt";
        if (const std::size_t index = SPECIAL.find(character); index != SPECIAL.npos) {
            m_text += {'\\', NAMES[index]};
        } else if (!m_asciiOnly || (character >= ' ' && character <= '~')) {
            AppendUtf8(m_text, character);
        } else {
            for (const char16_t unit : ToUtf16(ToUtf8(std::u32string_view(&character, 1)))) {
                m_text += Format("\\u{0:x4}", int{unit});
            }
        }
    }

    void NewLine() {
        if (m_formatted) {
            m_text += '\n';
        }
    }

    void Indent() {
        if (m_formatted) {
            m_text.append(m_level, '\t');
        }
    }

    std::string m_text;
    std::size_t m_level = 0;
    bool m_formatted;
    bool m_asciiOnly;
};

} // namespace

std::string JSON::Serialise(const JsonValue& value, bool applyFormatting, bool disableCharacterReEncoding) {
    return Writer(applyFormatting, !disableCharacterReEncoding).TextOf(value);
}

} // namespace vusk
