/*
 * Runs localisation inside a real engine and checks what reaches the player: translated texts,
 * numbers in the language's own form, and the content checks that report problems in string tables
 * and templates. The fixture registers the types, provides the preferences and initialises
 * localisation, in that order, before a test's body runs. Tests then switch language, hand over a
 * bundle of texts or write files, and look at the result. The preferences belong to the fixture
 * and not to an engine, so a chosen language is still there after Restart.
 */
#include "vorlan/localisation/Localisation.h"
#include "engine/canvas/text/Text.h"
#include "engine/content/ContentSource.h"
#include "engine/content/TreeBuilder.h"
#include "engine/device/MemoryPreferences.h"
#include "game/RegisterTypes.h"
#include "game/app/format/NumberFormatter.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/traps/Trap.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"
#include "vorlan/localisation/LiteralTextCheck.h"
#include "vorlan/localisation/LocaliseText.h"
#include "vorlan/localisation/StringCheck.h"

#include <gmock/gmock.h>
#include <unicode/locid.h>

namespace vusk::game {
namespace {

using NumberFormatter::ToStringStandard;
using testing::ElementsAre;
using testing::HasSubstr;
using Vorlan::Localisation;

VUSK_ENUM(Rarity, Common, Rare, Epic);

class LocalisationTest : public test::EngineTest {
protected:
    LocalisationTest() : LocalisationTest(false) {}

    /// Only a fixture of its own may change the device's language: the culture is read once for the run.
    explicit LocalisationTest(bool turkishDevice) {
        if (turkishDevice) {
            UErrorCode status = U_ZERO_ERROR;
            icu::Locale::setDefault(icu::Locale("tr", "TR"), status);
        }
        Start();
    }

    /// Starts the engine, and localisation in it, as a launch of the game does.
    void Start() {
        // A rebuilt engine starts without these types, so they are registered on every start,
        // before a Spawn can name their components.
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
        m_engine->Provide<engine::IPreferences>(m_preferences);
        Localisation::Initialise();
    }

    /// Closes the game and launches it again on the same device.
    void Restart() {
        // Destroys the old engine first; the assignment below would otherwise build the new one
        // while the old was still alive.
        m_engine.reset();
        // Texts need nothing baked.
        m_engine = std::make_unique<engine::Engine>(
            engine::EngineSetup{m_clock, m_files, std::make_shared<engine::MemoryContent>()});
        Start();
    }

    // Initialised before the constructor's body runs, so Start can already hand it out, and shared
    // by every engine that one test builds.
    std::shared_ptr<engine::MemoryPreferences> m_preferences = std::make_shared<engine::MemoryPreferences>();
};

TEST_F(LocalisationTest, ANewLanguageRedrawsTheOpenTextsAtOnceOutlivesARestartAndWritesItsOwnNumbers) {
    const engine::Node& label = Spawn("{Text: {}, LocaliseText: {key: LANGUAGE_NAME_GERMAN}}");
    // Called only before Restart, which destroys the engine that label was spawned in.
    const auto shown = [&] { return label.GetComponent<engine::Text>()->GetText(); };
    ASSERT_EQ(Localisation::CurrentLanguage(), "English");
    EXPECT_EQ(ToStringStandard(1234567), "1,234,567");

    Localisation::SetLanguage("German");
    EXPECT_EQ(shown(), "Deutsch");
    EXPECT_EQ(ToStringStandard(1234567), "1.234.567");
    EXPECT_EQ(Localisation::Translate("TOGGLE_ON"), "AN");

    Restart();
    EXPECT_EQ(Localisation::CurrentLanguage(), "German");
    // N1 asks for one decimal. 1234567.5 is exact in binary, so rounding plays no part in the
    // result.
    EXPECT_EQ(ToStringStandard(1234567.5, "N1"), "1.234.567,5");
}

TEST_F(LocalisationTest, ATextsBundleReplacesTheLanguagesThatItHolds) {
    const auto bundle = std::make_shared<engine::MemoryContent>();
    bundle->Add("strings/settings/en.yaml", "SETTINGS_TITLE: Remote settings\n");
    bundle->Add("strings/app/en.yaml", "TOGGLE_ON: LIVE\n");
    bundle->Add("strings/app/fr.yaml", "TOGGLE_ON: OUI\n");
    // Has a key that the bundle's own settings table holds too, but lies outside strings/, so its
    // value must not displace "Remote settings".
    bundle->Add("TrapDatabase.yaml", "SETTINGS_TITLE: not a text\n");
    Localisation::InitaliseRemoteData(bundle);
    EXPECT_EQ(Localisation::Translate("SETTINGS_TITLE"), "Remote settings");
    EXPECT_EQ(Localisation::Translate("TOGGLE_ON"), "LIVE");
    // Once the bundle brings English, its tables stand in for all the English texts, so a key that
    // they lack shows as the key itself behind a "#".
    EXPECT_EQ(Localisation::Translate("CREDITS_TITLE"), "#CREDITS_TITLE") << "a language's texts come from one place";
    TakeErrors();

    // A language that the bundle lacks keeps the texts built in.
    Localisation::SetLanguage("German");
    EXPECT_EQ(Localisation::Translate("TOGGLE_ON"), "AN");
}

TEST_F(LocalisationTest, ATextsBundleThatCannotBeReadLeavesTheTextsBuiltIn) {
    // Each line aliases the one before nine times over: a few lines that would unfold into millions of values.
    std::string bomb = "a0: &a0 [x, x, x, x, x, x, x, x, x]\n";
    for (int line = 1; line < 9; ++line) {
        const std::string before = "*a" + std::to_string(line - 1);
        bomb += "a" + std::to_string(line) + ": &a" + std::to_string(line) + " [" + before;
        for (int copy = 1; copy < 9; ++copy) {
            bomb += ", " + before;
        }
        bomb += "]\n";
    }
    const auto bundle = std::make_shared<engine::MemoryContent>();
    bundle->Add("strings/app/en.yaml", bomb);
    Localisation::InitaliseRemoteData(bundle);
    TakeErrors();
    EXPECT_EQ(Localisation::Translate("TOGGLE_ON"), "ON");
}

/// A phone set to Turkish, on which "i" is upper-cased to a dotted capital.
class TurkishDeviceTest : public LocalisationTest {
protected:
    TurkishDeviceTest() : LocalisationTest(true) {}
};

TEST_F(TurkishDeviceTest, KeysAreFoundWhateverTheirCaseAndMissingOnesShowAsWritten) {
    if (Culture::Device().Name() != "tr-TR") {
        GTEST_SKIP() << "the device's culture was fixed before this test could choose it";
    }
    // Shows the trap for the lookups below: upper-cased by the device's rules, the key gets a
    // dotted capital and no longer matches RARITY_COMMON.
    EXPECT_EQ(Culture::Device().ToUpper("rarity_common"), "RARİTY_COMMON");
    EXPECT_EQ(Localisation::Translate("rarity_common"), "COMMON");
    EXPECT_EQ(Localisation::Translate("toggle_on"), "ON");
    EXPECT_EQ(Localisation::Translate(LocalisationStrings::GetRarity(Rarity::Epic)), "EPIC");
    EXPECT_EQ(Localisation::Translate("no_such_key"), "#no_such_key");
    // Of the keys looked up above only no_such_key is missing, so a single error is left.
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(LocalisationTest, KeysBuiltInCodeAreSpelledAsTheTablesHaveThem) {
    const Defender monster("GOBLIN_GUARD", 0);
    const Trap trap("DESK_FAN", 0);
    const auto card = SpellCard::Named("STUN_ALL");
    struct Case {
        std::string built;
        std::string expected;
    };
    // Perk 0 becomes PERK_1 because the keys count from one, while room numbers go in unchanged.
    // Characters take a prefix, traps and spell cards a suffix, and a null collectable counts as a
    // monster.
    for (const auto& [built, expected] : std::vector<Case>{
             {LocalisationStrings::GetPerkName(0), "PERK_1_NAME"},
             {LocalisationStrings::GetPlayerLevelRank(7), "PLAYER_LEVEL_RANK_2"},
             {LocalisationStrings::GetPlayerLevelRankStageFormat(7), "PLAYER_LEVEL_RANK_STAGE_FORMAT_1"},
             {LocalisationStrings::GetRoomName(2, 5), "LOCATION_2_ROOM_5"},
             {LocalisationStrings::GetRarity(Rarity::Epic), "RARITY_Epic"},
             {LocalisationStrings::GetCollectableName(monster), "CHARACTER_NAME_GOBLIN_GUARD"},
             {LocalisationStrings::GetCollectableFlavour(trap), "DESK_FAN_FLAVOUR"},
             {LocalisationStrings::GetCollectableName(*card), "STUN_ALL_NAME"},
             {LocalisationStrings::GetCollectableType(card.get()), "SPELL"},
             {LocalisationStrings::GetCollectableType(&trap), "TRAP"},
             {LocalisationStrings::GetCollectableType(nullptr), "MONSTERS"},
         }) {
        // Compared letter for letter, unlike a lookup, so RARITY_Epic has to keep its mixed case
        // here.
        EXPECT_EQ(built, expected);
    }
}

TEST_F(LocalisationTest, TheCheckFindsTextsThatALanguageLacksAndPlaceholdersThatDiffer) {
    Write("strings/zz/en.yaml", "ONLY_ENGLISH: Alone\nCOUNTED: \"{0} of {1}\"\nSHARED: Same\n");
    Write("strings/zz/de.yaml", "COUNTED: \"{0} von {2}\"\nSHARED: Gleich\n");
    // The tables were written after the first start, so the game is launched again to read them.
    Restart();
    const std::vector<std::string> problems = Vorlan::CheckStrings();
    // English has {0} and {1}, German {0} and {2}: each lacks one that the other uses, so COUNTED
    // is reported in both files, each at its own line. A superset leaves room for other problems
    // that the check may find.
    EXPECT_THAT(problems, testing::IsSupersetOf({HasSubstr("ONLY_ENGLISH has no German text"),
                                                 HasSubstr("en.yaml:2: COUNTED lacks a placeholder"),
                                                 HasSubstr("de.yaml:1: COUNTED lacks a placeholder")}));
    EXPECT_THAT(problems, testing::Each(testing::Not(HasSubstr("SHARED"))));

    // A key that stands in the Text is found wanting only when CheckContent is called, whereas one
    // given to LocaliseText itself, as in the last line, already stops the Spawn.
    const engine::Node& label = Spawn("{Text: {text: ONLY_ENGLISH}, LocaliseText: {}}");
    EXPECT_THROW(label.GetComponent<Vorlan::LocaliseText>()->CheckContent(), std::invalid_argument);
    EXPECT_THROW(Spawn("{Text: {}, LocaliseText: {key: ONLY_ENGLISH}}"), engine::ContentError);
}

TEST_F(LocalisationTest, ANumberInATextIsWrittenAsTheLanguageWritesIt) {
    // One set of arguments serves both languages: 12.5 turns into 12,5 in German, while the string
    // goes into the image tag untouched.
    const std::vector<FormatArg> bonus{12.5f, std::string("Tiger")};
    EXPECT_EQ(Localisation::TranslateWithParameter("DEFENDER_SELECT_FACTION_BONUS", bonus),
              "+ 12.5% HP Bonus for    <img=Tiger/> Masters");
    Localisation::SetLanguage("German");
    EXPECT_EQ(Localisation::TranslateWithParameter("DEFENDER_SELECT_FACTION_BONUS", bonus),
              "+ 12,5% Leben für    <img=Tiger/>-Meister");
}

TEST_F(LocalisationTest, WordsThatNoStringTableGivesAreFoundWithTheirPlace) {
    struct Case {
        std::string text;
        bool hasWords;
    };
    // Letters inside tags and placeholders do not count, nor does a lone unit such as the x of
    // "2x" or the s of "45s". "+ {0}% HP" has words because HP stands outside the placeholder.
    for (const auto& [text, hasWords] : std::vector<Case>{
             {"Closed", true},
             {"Geöffnet", true},
             {"+ {0}% HP", true},
             {"2x", false},
             {"45s", false},
             {"1.234,50/s", false},
             {"<img=soft/> {0}", false},
             {"<c=Gold>500</c>", false},
             {"∞", false},
         }) {
        EXPECT_EQ(Vorlan::HasWords(text), hasWords) << text;
    }

    // Sign and Plate should be reported. Name is localised, Price has no words outside its tag,
    // Filled has no text yet, and SampleTexts exempts everything below Samples.
    Write("templates/Shop.yaml", R"(children:
  Sign: {SmartText: {text: "Closed"}}
  Name: {SmartText: {text: SHOP_NAME}, LocaliseText: {}}
  Price: {Text: {text: "<img=soft/> 12"}}
  Filled: {SmartText: {}}
  Door:
    children:
      Plate: {Text: {text: "Back soon"}}
  Samples:
    SampleTexts: {}
    children:
      Line: {SmartText: {text: "Lorem ipsum"}}
)");
    engine::TreeBuilder builder("templates/Shop");
    engine::Node& shop = builder.Build();
    std::vector<std::string> problems;
    Vorlan::CheckLiteralTexts(shop, builder, problems);
    shop.Destroy();
    EXPECT_THAT(problems, ElementsAre(HasSubstr("templates/Shop.yaml:2: Shop/Sign shows \"Closed\""),
                                      HasSubstr("templates/Shop.yaml:8: Shop/Door/Plate shows \"Back soon\"")));
}

} // namespace
} // namespace vusk::game
