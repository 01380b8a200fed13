/*
 * Checks that the table built from an enum's text has the values the compiler assigns, and how
 * values are written and parsed.
 */
#include "base/Enum.h"

#include <gmock/gmock.h>

namespace vusk {
namespace {

// Troll follows Ogre as 17, so Last is (17 - 2) + 5 = 20.
VUSK_ENUM(Rank, None = -1, Imp, Ogre = 0x10, Troll, Last = (Troll - 2) + 5, );

struct Door {
    VUSK_NESTED_ENUM(State, Open = 1, Locked = 1 << 1, Trapped = 1 << 4, Deadly = Open | Trapped);
};
VUSK_FLAGS(Door::State);

TEST(Enum, TheTableAgreesWithTheCompiler) {
    EXPECT_THAT(EnumValues<Rank>(), testing::ElementsAre(Rank::None, Rank::Imp, Rank::Ogre, Rank::Troll, Rank::Last));
    // 1 | 16 has a name of its own, which wins over Open|Trapped.
    EXPECT_EQ(ToString(Door::State::Deadly), "Deadly");
    EXPECT_EQ(ToString(static_cast<Rank>(7)), "7");
    EXPECT_THROW(EnumTable("A = sizeof(int)"), std::logic_error);
}

TEST(Enum, OnlyFlagsCombine) {
    EXPECT_EQ(ToString(Door::State::Open | Door::State::Locked), "Open|Locked");
    EXPECT_EQ(ParseEnum<Door::State>("Open | Trapped"), Door::State::Deadly);
    EXPECT_EQ(ParseEnum<Rank>("Ogre"), Rank::Ogre);
    // Parsing takes exact names, so even 16, the value of Ogre, is refused.
    for (const char* text : {"Imp|Ogre", "ogre", "", "16"}) {
        EXPECT_EQ(ParseEnum<Rank>(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace vusk
