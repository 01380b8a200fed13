/*
 * Checks how text is escaped for a link's query, comparing whole strings.
 */
#include "game/social/Links.h"

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

// A space becomes a plus, so a real plus must become %2b. Escaping works on UTF-8 bytes with
// lower-case hex: ê is two bytes and gives %c3%aa.
TEST(LinksTest, EscapesValuesAsAFormDoes) {
    const struct {
        std::string_view text;
        std::string_view escaped;
    } cases[] = {
        {"Galaxy S9/Plus", "Galaxy+S9%2fPlus"},
        {"05-03-2026 14:07", "05-03-2026+14%3a07"},
        {"en_GB", "en_GB"},
        {"a@b&c;d=e?f#g%h+i$j,k", "a%40b%26c%3bd%3de%3ff%23g%25h%2bi%24j%2ck"},
        {"<\"'\\!{}|^[]`>", "%3c%22%27%5c%21%7b%7d%7c%5e%5b%5d%60%3e"},
        {"(*)~-._", "(*)~-._"},
        {"Fenêtre\t", "Fen%c3%aatre%09"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(Links::Escape(text), escaped) << text;
    }
}

} // namespace
} // namespace vusk::game
