/*
 * Checks JSON text in one forward walk by recursive descent and cuts out the top-level members as
 * views into the caller's text. ReadRawObject drives a Scanner: it skips space, has Object read
 * the whole value, then demands that only space is left. The scanning methods share the position
 * m_at, which moves past what they match, and a mismatch in the grammar gives up the whole scan,
 * so nothing winds the position back.
 */
#include "server/StrictJson.h"

namespace vusk::server {
namespace {

class Scanner {
public:
    Scanner(std::string_view text, int maxDepth) : m_text(text), m_maxDepth(maxDepth) {}

    // Only the outermost call passes `members`; nested objects come through Value with null and
    // are merely checked. `depth` is this object's own level, counted from 1, and testing it
    // before going further bounds the recursion. With a limit of 2, {"a":{"b":1}} passes, while
    // {"a":[[1]]} fails at the inner array, level 3.
    bool Object(std::vector<RawMember>* members, int depth) {
        if (depth > m_maxDepth || !Take('{')) {
            return false;
        }
        SkipSpace();
        if (Take('}')) {
            return true;
        }
        while (true) {
            SkipSpace();
            const std::size_t keyStart = m_at;
            if (!String()) {
                return false;
            }
            // m_at is already past the closing quote, so both quotes come off the length: in
            // {"id":1} keyStart is 1 and m_at is 5, which gives 2 characters from index 2. Escapes
            // stay as written, and a repeated key gives a second member.
            const std::string_view key = m_text.substr(keyStart + 1, m_at - keyStart - 2);
            SkipSpace();
            if (!Take(':')) {
                return false;
            }
            SkipSpace();
            const std::size_t valueStart = m_at;
            if (!Value(depth)) {
                return false;
            }
            if (members) {
                members->push_back({key, m_text.substr(valueStart, m_at - valueStart)});
            }
            SkipSpace();
            if (Take('}')) {
                return true;
            }
            // After a comma the loop demands another key, so {"a":1,} fails.
            if (!Take(',')) {
                return false;
            }
        }
    }

    void SkipSpace() {
        while (m_at < m_text.size() &&
               (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r')) {
            ++m_at;
        }
    }
    bool AtEnd() const { return m_at == m_text.size(); }

private:
    bool Value(int depth) {
        if (m_at >= m_text.size()) {
            return false;
        }
        switch (m_text[m_at]) {
        case '{': return Object(nullptr, depth + 1);
        case '[': return Array(depth + 1);
        case '"': return String();
        case 't': return Word("true");
        case 'f': return Word("false");
        case 'n': return Word("null");
        default: return Number();
        }
    }

    bool Array(int depth) {
        if (depth > m_maxDepth || !Take('[')) {
            return false;
        }
        SkipSpace();
        if (Take(']')) {
            return true;
        }
        while (true) {
            SkipSpace();
            if (!Value(depth)) {
                return false;
            }
            SkipSpace();
            if (Take(']')) {
                return true;
            }
            if (!Take(',')) {
                return false;
            }
        }
    }

    bool String() {
        if (!Take('"')) {
            return false;
        }
        while (m_at < m_text.size()) {
            const auto c = static_cast<unsigned char>(m_text[m_at++]);
            if (c == '"') {
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            // The lead byte is consumed by now; Utf8Tail consumes the rest, so the loop goes on at
            // the next whole character.
            if (c >= 0x80 && !Utf8Tail(c)) {
                return false;
            }
            if (c == '\\') {
                if (m_at >= m_text.size()) {
                    return false;
                }
                const char escaped = m_text[m_at++];
                if (escaped == 'u') {
                    for (int i = 0; i < 4; ++i) {
                        if (m_at >= m_text.size() || !IsHex(m_text[m_at++])) {
                            return false;
                        }
                    }
                } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos) {
                    return false;
                }
            }
        }
        return false;
    }

    bool Number() {
        Take('-');
        // A leading zero stands alone: of 01 only the 0 is taken, and the caller then refuses the
        // 1, which is neither a comma nor a closing bracket.
        if (Take('0')) {
        } else if (!Digits()) {
            return false;
        }
        if (Take('.') && !Digits()) {
            return false;
        }
        if (Take('e') || Take('E')) {
            if (!Take('+')) {
                Take('-');
            }
            if (!Digits()) {
                return false;
            }
        }
        return true;
    }

    bool Digits() {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
            ++m_at;
        }
        return m_at > start;
    }

    bool Word(std::string_view word) {
        // Near the end of the text substr gives a shorter piece, which cannot match.
        if (m_text.substr(m_at, word.size()) != word) {
            return false;
        }
        m_at += word.size();
        return true;
    }

    bool Take(char c) {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    /// The rest of a character of more than one byte, which began with `lead`: JSON text is UTF-8, and the shared
    /// reader reads other bytes its own way.
    bool Utf8Tail(unsigned char lead) {
        int more = 0;
        // These bounds hold for the second byte alone; later ones may be anything from 0x80 to
        // 0xbf. The narrower ranges below refuse overlong forms (e0 80 80 fails, as 80 is under
        // a0), surrogates after ed, and code points past U+10FFFF after f4.
        unsigned char low = 0x80, high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf) {
            more = 1;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            more = 2;
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            more = 3;
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        } else {
            return false;
        }
        for (int i = 0; i < more; ++i) {
            if (m_at >= m_text.size()) {
                return false;
            }
            const auto next = static_cast<unsigned char>(m_text[m_at++]);
            if (next < (i == 0 ? low : 0x80) || next > (i == 0 ? high : 0xbf)) {
                return false;
            }
        }
        return true;
    }

    static bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    std::string_view m_text;
    int m_maxDepth;
    // The next byte to read; it never passes the end of m_text.
    std::size_t m_at = 0;
};

} // namespace

bool ReadRawObject(std::string_view text, std::vector<RawMember>& members, int maxDepth) {
    // Drops what an earlier call left. A false result can still leave the members read before the
    // mismatch, so the result must be tested first. The views last only as long as the characters
    // behind `text`.
    members.clear();
    Scanner scanner(text, maxDepth);
    scanner.SkipSpace();
    if (!scanner.Object(&members, 1)) {
        return false;
    }
    scanner.SkipSpace();
    return scanner.AtEnd();
}

} // namespace vusk::server
