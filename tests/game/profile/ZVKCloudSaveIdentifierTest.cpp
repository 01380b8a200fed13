/*
 * Checks the summary that stands for one copy of a saved game: how two are compared, how one
 * travels as text, and how it is shown in a column. The tests build their identifiers from pairs
 * of name and text through PopulateFromData, so each comparison also goes through the parsing. A
 * comparison takes the deciding members in a fixed order and stops at the first real difference,
 * and the online id has a rule of its own.
 */
#include "game/profile/cloud/ZVKCloudSaveIdentifier.h"
#include "game/app/format/TimeFormatter.h"
#include "game/profile/cloud/views/CloudProfileUI.h"
#include "support/FakeCloudGame.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using Members = std::vector<std::pair<std::string, std::string>>;
using IdentifierTest = test::EngineTest;

// Members left out keep their defaults. A text that cannot be read makes PopulateFromData throw,
// and the exception passes through to the caller, which the test of refused members relies on.
ZVKCloudSaveIdentifier Identifier(const Members& members) {
    JsonObject data;
    for (const auto& [key, text] : members) {
        data[key] = text;
    }
    ZVKCloudSaveIdentifier identifier;
    identifier.PopulateFromData(data);
    return identifier;
}

TEST_F(IdentifierTest, TheFirstDecidingMemberThatDiffersDecides) {
    // Both sides get the same id, so the rule about online ids cannot settle any of these cases.
    const Members ids{{"TessixID", "0"}};
    const auto with = [&](Members members) {
        members.insert(members.end(), ids.begin(), ids.end());
        return Identifier(members);
    };
    // Three prestiges beat two despite 99 actions. Lifetime prestige currency counts as equal up
    // to a difference of 1: 100 against 100.9 or 101 leaves the choice to a later member, while
    // 101.5 wins. Whole numbers are compared exactly: the two largest 64-bit values differ by one,
    // yet would be the same number as doubles. The four members of the last case never decide.
    const std::tuple<Members, Members, int> cases[] = {
        {{{"TotalPrestiges", "3"}}, {{"TotalPrestiges", "2"}, {"TotalActions", "99"}}, 1},
        {{{"LifetimePrestigeCurrency", "100"}, {"TotalArtifactsLevel", "5"}},
         {{"LifetimePrestigeCurrency", "100.9"}, {"TotalArtifactsLevel", "4"}},
         1},
        {{{"LifetimePrestigeCurrency", "100"}}, {{"LifetimePrestigeCurrency", "101.5"}}, -1},
        {{{"LifetimePrestigeCurrency", "100"}, {"TotalActions", "2"}}, {{"LifetimePrestigeCurrency", "101"}}, 1},
        {{{"TotalRoomUpgrades", "1099511627776"}}, {{"TotalRoomUpgrades", "1099511627777"}}, -1},
        {{{"TotalActions", "18446744073709551615"}}, {{"TotalActions", "18446744073709551614"}}, 1},
        {{{"LifetimeSoftCurrency", "1e9"}, {"SoftCurrency", "5"}, {"PremiumCurrency", "7"}, {"TotalSeconds", "9"}},
         {},
         0},
    };
    for (const auto& [first, second, expected] : cases) {
        EXPECT_EQ(ZVKCloudSaveIdentifier::Compare(with(first), with(second)), expected) << first.front().first;
        // Swapping the sides must turn the sign. Messages name a member of the first side only,
        // because the second is empty in the last case and has no front element.
        EXPECT_EQ(ZVKCloudSaveIdentifier::Compare(with(second), with(first)), -expected) << first.front().first;
    }
}

TEST_F(IdentifierTest, OnlyACopyWithAnOnlineIdBeatsOneWithout) {
    // A null text stands for an identifier without the member, which is a different case from the
    // id "0".
    const auto id = [](const char* text) { return text ? Identifier({{"TessixID", text}}) : Identifier({}); };
    // Only "0" against a positive id decides. A missing id or -1 gives 0 even against 7, and two
    // positive ids are equal here, whichever is larger.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"-1", "7", 0}, {nullptr, "7", 0}, {"0", "7", -1}, {"7", "0", 1}, {"7", "9", 0}, {"0", "0", 0},
    };
    for (const auto& [first, second, expected] : cases) {
        EXPECT_EQ(id(first).CompareTo(id(second)), expected) << (first ? first : "none") << " " << second;
    }
}

TEST_F(IdentifierTest, TravelsAsTextsThatReadBackTheSame) {
    const std::string time = std::to_string(DateTime(2026, 12, 18, 15, 13, 7, DateTimeKind::Local).ToBinary());
    const ZVKCloudSaveIdentifier original = Identifier({{"TotalPrestiges", "4"},
                                                        {"LifetimePrestigeCurrency", "0.1"},
                                                        {"SoftCurrency", "1234.5"},
                                                        {"TotalSeconds", "86400.25"},
                                                        {"Timestamp", time},
                                                        {"TessixID", "42"}});
    const JsonObject dictionary = original.ToDictionary();
    std::vector<std::string> keys;
    for (const auto& [key, value] : dictionary) {
        // AsString gives a value only for text, so value() throws if any member were written as a
        // JSON number.
        keys.push_back(key + "=" + value.AsString().value());
    }
    // The order is part of the check, and members that were never set are written as 0. The
    // fraction 0.1 must come out in its short form, without the digits of its binary value.
    EXPECT_THAT(keys, testing::ElementsAre("TotalPrestiges=4", "LifetimePrestigeCurrency=0.1", "TotalArtifactsLevel=0",
                                           "TotalRoomUpgrades=0", "LifetimeSoftCurrency=0", "TotalActions=0",
                                           "SoftCurrency=1234.5", "PremiumCurrency=0", "TotalSeconds=86400.25",
                                           "Timestamp=" + time, "TessixID=42"));

    ZVKCloudSaveIdentifier copy;
    copy.PopulateFromData(dictionary);
    EXPECT_EQ(copy.ToString(), original.ToString());
    EXPECT_EQ(copy.CurrentSoftCurrency(), 1234.5);
}

TEST_F(IdentifierTest, RefusesAMemberThatIsNotANumberOfItsKind) {
    // 4294967296 is 2^32, one more than an unsigned 32-bit number can hold. An exponent is refused
    // for the timestamp, though the comparison test above reads "1e9" for a currency.
    for (const Members& members : std::vector<Members>{{{"TotalPrestiges", "4294967296"}},
                                                       {{"TotalPrestiges", "-1"}},
                                                       {{"TotalActions", "1.5"}},
                                                       {{"SoftCurrency", "many"}},
                                                       {{"Timestamp", "1e3"}},
                                                       {{"TessixID", ""}}}) {
        EXPECT_THROW(Identifier(members), std::invalid_argument) << members.front().first;
    }
    JsonObject notText;
    // The number 4 is refused where the text "4" would be read.
    notText["TotalPrestiges"] = 4;
    EXPECT_THROW(ZVKCloudSaveIdentifier().PopulateFromData(notText), std::invalid_argument);
}

TEST_F(IdentifierTest, AColumnShowsTimeGemsAndGoldOrDashesWhenThereIsNoCopy) {
    const auto copy = [](std::shared_ptr<const Vorlan::ICloudSaveIdentifier> identifier) {
        return std::make_shared<Vorlan::CloudProfile>(Bytes(), std::move(identifier), true);
    };
    const auto game = std::make_shared<ZVKCloudSaveIdentifier>(
        Identifier({{"TotalSeconds", "125.9"}, {"PremiumCurrency", "7"}, {"SoftCurrency", "12.5"}}));
    const auto texts = [](const CloudProfileUI::Texts& t) { return t.time + " " + t.premiumCurrency + " " + t.cash; };

    // The expected time comes from the same formatter, so this checks which value is shown and not
    // how it is written. Gold gets two decimals, 12.5 becoming "12.50", and gems get none.
    EXPECT_EQ(texts(CloudProfileUI::TextsFor(copy(game))), TimeFormatter::TimeToString(125.9) + " 7 12.50");
    EXPECT_EQ(texts(CloudProfileUI::TextsFor(nullptr)), "-- -- --");
    // A copy whose identifier is of another type is shown like no copy at all.
    EXPECT_EQ(texts(CloudProfileUI::TextsFor(copy(std::make_shared<test::FakeCloudGame::Identifier>(3)))), "-- -- --");
}

} // namespace
} // namespace vusk::game
