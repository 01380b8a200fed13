#include "base/Json.h"

#include "base/Bytes.h"
#include "base/Numbers.h"
#include "base/Utf8.h"

namespace vusk {
namespace {

constexpr std::u32string_view WORD_BREAK = U"{}[],:\"";

enum class Token { None, CurlyOpen, CurlyClose, SquaredOpen, SquaredClose, Colon, Comma, String, Word };

bool IsInWord(char32_t character) {
    return !IsWhiteSpace(character) && WORD_BREAK.find(character) == WORD_BREAK.npos;
}

/// For each ASCII character, whether it is white space and whether it belongs in a word, by the same tests as any
/// other character. A saved game is mostly short numbers, whose characters are looked up here a byte at a time rather
/// than decoded and tested one by one.
struct AsciiClasses {
    bool isWhiteSpace[0x80];
    bool isInWord[0x80];
    /// Where the character stands in WORD_BREAK, or its npos.
    std::size_t wordBreak[0x80];
};

const AsciiClasses& Ascii() {
    static const AsciiClasses classes = [] {
        AsciiClasses made{};
        for (char32_t character = 0; character < 0x80; ++character) {
            made.isWhiteSpace[character] = IsWhiteSpace(character);
            made.isInWord[character] = IsInWord(character);
            made.wordBreak[character] = WORD_BREAK.find(character);
        }
        return made;
    }();
    return classes;
}

/// A word of at most 18 digits, with or without a minus sign, which always fits: the byte arrays of a saved game are
/// long lists of them.
std::optional<std::int64_t> ShortWhole(std::string_view word) {
    constexpr std::size_t MOST_DIGITS = 18;
    const bool isNegative = !word.empty() && word.front() == '-';
    const std::size_t digits = word.size() - (isNegative ? 1 : 0);
    if (digits == 0 || digits > MOST_DIGITS) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char digit : word.substr(isNegative ? 1 : 0)) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        value = value * 10 + (digit - '0');
    }
    return isNegative ? -value : value;
}

JsonValue NumberFrom(std::string_view word) {
    if (const std::optional<std::int64_t> whole = ShortWhole(word)) {
        return *whole;
    }
    // The writer gives 1E+20 no point, so an exponent marks a double too.
    if (word.find_first_of(".eE") != word.npos) {
        return ParseDouble(word).value_or(0);
    }
    if (const std::optional<std::int64_t> whole = ParseInt64(word)) {
        return *whole;
    }
    return 0;
}

class Reader {
public:
    explicit Reader(std::string_view text) : m_rest(text) {}

    JsonValue Read() {
        JsonValue value = Value(NextToken(), 1);
        return m_abandoned ? JsonValue() : std::move(value);
    }

private:
    JsonValue Value(Token token, int depth) {
        switch (token) {
        case Token::CurlyOpen: return depth > JSON::MAX_DEPTH ? Abandon() : Object(depth);
        case Token::SquaredOpen: return depth > JSON::MAX_DEPTH ? Abandon() : Array(depth);
        case Token::String: return String();
        case Token::Word: return std::move(m_word);
        default: return nullptr;
        }
    }

    JsonValue Object(int depth) {
        JsonObject members;
        for (Token token = NextItem(); token != Token::CurlyClose; token = NextItem()) {
            if (token != Token::String) {
                return nullptr;
            }
            const std::string key = String();
            if (NextToken() != Token::Colon) {
                return nullptr;
            }
            members.insert_or_assign(key, Value(NextToken(), depth + 1));
        }
        return members;
    }

    JsonValue Array(int depth) {
        JsonArray elements;
        for (Token token = NextItem(); token != Token::SquaredClose; token = NextItem()) {
            if (token == Token::None || token == Token::Colon) {
                return nullptr;
            }
            // A word's value goes straight in, without passing through a value of its own on the way.
            if (token == Token::Word) {
                elements.push_back(std::move(m_word));
            } else {
                elements.push_back(Value(token, depth + 1));
            }
        }
        return elements;
    }

    /// Gathers UTF-16, in which the two escaped halves of one character find each other.
    std::string String() {
        std::u16string text;
        while (true) {
            const std::string_view plain = m_rest.substr(0, m_rest.find_first_of("\"\\"));
            text += ToUtf16(plain);
            m_rest.remove_prefix(plain.size());
            if (m_rest.empty() || TakeCharacter() == '"' || m_rest.empty()) {
                return ToUtf8(text);
            }
            AppendEscaped(text);
        }
    }

    void AppendEscaped(std::u16string& text) {
        constexpr std::u32string_view NAMES = U"\"\\/bfnrt";
        constexpr std::u16string_view MEANINGS = u"\"\\/\b\f\n\r\t";
        const char32_t name = TakeCharacter();
        if (const std::size_t index = NAMES.find(name); index != NAMES.npos) {
            text += MEANINGS[index];
        } else if (name == 'u') {
            const std::optional<Bytes> unit = FromHex(m_rest.substr(0, 4));
            if (!unit || unit->size() != 2) {
                Abandon();
                return;
            }
            text += static_cast<char16_t>(unit->front() << 8 | unit->back());
            m_rest.remove_prefix(4);
        }
    }

    Token NextItem() {
        Token token = NextToken();
        while (token == Token::Comma) {
            token = NextToken();
        }
        return token;
    }

    Token NextToken() {
        constexpr Token MARKS[] = {Token::CurlyOpen, Token::CurlyClose, Token::SquaredOpen, Token::SquaredClose,
                                   Token::Comma,     Token::Colon,      Token::String};
        TakeWhile(Ascii().isWhiteSpace, IsWhiteSpace);
        if (m_rest.empty()) {
            return Token::None;
        }
        const auto first = static_cast<unsigned char>(m_rest.front());
        if (const std::size_t mark = first < 0x80 ? Ascii().wordBreak[first] : WORD_BREAK.npos;
            mark != WORD_BREAK.npos) {
            m_rest.remove_prefix(1);
            return MARKS[mark];
        }
        return Word();
    }

    Token Word() {
        const std::string_view word = TakeWhile(Ascii().isInWord, IsInWord);
        if (word.find_first_of("-0123456789") == 0) {
            m_word = NumberFrom(word);
        } else if (word == "true" || word == "false") {
            m_word = word == "true";
        } else if (word == "null") {
            m_word = nullptr;
        } else {
            return Token::None;
        }
        return Token::Word;
    }

    /// Takes the characters that `accepts`, looking up the ASCII ones in `acceptsAscii` instead.
    std::string_view TakeWhile(const bool (&acceptsAscii)[0x80], bool (*accepts)(char32_t)) {
        const char* const text = m_rest.data();
        const std::size_t size = m_rest.size();
        std::size_t length = 0;
        while (length < size) {
            if (const auto byte = static_cast<unsigned char>(text[length]); byte < 0x80) {
                if (!acceptsAscii[byte]) {
                    break;
                }
                ++length;
            } else if (std::size_t next = length; accepts(DecodeUtf8(m_rest, next))) {
                length = next;
            } else {
                break;
            }
        }
        const std::string_view taken = m_rest.substr(0, length);
        m_rest.remove_prefix(length);
        return taken;
    }

    char32_t TakeCharacter() {
        std::size_t length = 0;
        const char32_t character = DecodeUtf8(m_rest, length);
        m_rest.remove_prefix(length);
        return character;
    }

    /// Gives up on the whole text, not only on the value in hand.
    JsonValue Abandon() {
        m_abandoned = true;
        m_rest = {};
        return nullptr;
    }

    std::string_view m_rest;
    /// The value of the latest Token::Word.
    JsonValue m_word;
    bool m_abandoned = false;
};

} // namespace

JsonValue JSON::Deserialise(std::string_view text) {
    return Reader(text).Read();
}

} // namespace vusk
