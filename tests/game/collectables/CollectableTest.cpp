/*
 * Covers four rules behind the collectables: weighted drawing, looking up an offered item,
 * ordering character rows, and accepting character tables. The drawing, offer and sorting tests
 * run without a fixture, on hand-made items and on rows made from an id alone. The manager tests
 * spawn a CharacterManager: one loads the built-in tables and checks the roster that results. The
 * other passes small tables with a single rule broken to the static CheckTables and reads the
 * reason out of the exception.
 */
#include "game/collectables/CharacterSortUtility.h"
#include "game/collectables/CharacterTest.h"
#include "game/collectables/ICollectableUtils.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"

namespace vusk::game {
namespace {

/// An item with set weights, owned or not.
struct Weighed final : ICollectable {
    // Two arguments give an item that is not owned, so its first weight decides the draw; passing
    // true makes the second one count.
    Weighed(int firstTime, int owned, bool isOwned = false) : firstTime(firstTime), owned(owned), isOwned(isOwned) {}
    std::string Id() const override { return "item"; }
    bool IsOwned() const override { return isOwned; }
    int FirstTimeWeight() const override { return firstTime; }
    int Weight() const override { return owned; }
    int firstTime;
    int owned;
    bool isOwned;
};

/// Draws in order the numbers it was given, whatever the range.
class Picks {
public:
    // Builds a new generator from the seed for each draw, so a seed stands for one repeatable draw
    // and a caller samples the distribution by running through seeds.
    static std::shared_ptr<ICollectable> Pick(const std::vector<std::shared_ptr<ICollectable>>& items, int seed) {
        Random random(static_cast<std::uint64_t>(seed));
        return ICollectableUtils::GetRandom(items, random);
    }
};

TEST(CollectableUtilsTest, AWeightedPickNeverDrawsAnItemOfWeightZero) {
    // The weights that count are 1, 0 and 3, so of 400 draws about 100 should go to the first item
    // and 300 to the last.
    const std::vector<std::shared_ptr<ICollectable>> items = {
        std::make_shared<Weighed>(1, 0), std::make_shared<Weighed>(9, 0, true), std::make_shared<Weighed>(3, 0)};
    std::map<ICollectable*, int> drawn;
    for (int seed = 0; seed < 400; ++seed) {
        ++drawn[Picks::Pick(items, seed).get()];
    }
    EXPECT_EQ(drawn.count(items[1].get()), 0U); // owned, so its weight of 0 counts, not the 9
    // The true ratio is about 3 to 1; asking only for more than double leaves room for chance.
    EXPECT_GT(drawn[items[2].get()], 2 * drawn[items[0].get()]);

    const std::vector<std::shared_ptr<ICollectable>> weightless = {std::make_shared<Weighed>(0, 0),
                                                                   std::make_shared<Weighed>(0, 0)};
    EXPECT_EQ(Picks::Pick(weightless, 1), nullptr);
    // A lone item is returned even at weight 0, whereas two weightless items, like an empty list,
    // give null. Callers therefore have to expect null.
    EXPECT_EQ(Picks::Pick({weightless[0]}, 1), weightless[0]);
    EXPECT_EQ(Picks::Pick({}, 1), nullptr);
}

TEST(CollectableUtilsTest, APetOfferShowsThePlaceholderWhateverItNames) {
    const auto pet = ICollectableUtils::GetCollectable(LimitedTimeOfferType::Pet, "anything");
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->Id(), "pet_pig");
    EXPECT_TRUE(pet->IsLevelMaxed());
    // All and Random name no single kind of item, so they find nothing even for an id that the Pet
    // type does return.
    EXPECT_FALSE(ICollectableUtils::GetCollectable(LimitedTimeOfferType::All, "pet_pig"));
    EXPECT_FALSE(ICollectableUtils::GetCollectable(LimitedTimeOfferType::Random, "pet_pig"));
}

TEST(CharacterSortUtilityTest, RarityWordsAndLocationsOrderTheRows) {
    // The nuf_ prefix stays part of the word, while an id that starts with no rarity gives no word
    // at all.
    EXPECT_EQ(CharacterSortUtility::RarityWordOf("nuf_common_slime"), "nuf_common");
    EXPECT_EQ(CharacterSortUtility::RarityWordOf("common_bat"), "common");
    EXPECT_EQ(CharacterSortUtility::RarityWordOf("hero_knight"), std::nullopt);

    const auto row = [](std::string id) { return CharacterDefinition::Named(std::move(id)); };
    EXPECT_EQ(CharacterSortUtility::SortByType(*row("rare_imp"), *row("epic_imp")), 0);
    EXPECT_LT(CharacterSortUtility::SortByRarity(*row("common_zed"), *row("rare_abe")), 0);
    // An id without a rarity word sorts behind the rarities, here behind epic.
    EXPECT_GT(CharacterSortUtility::SortByRarity(*row("hero_abe"), *row("epic_zed")), 0);

    CharacterUnlockDatabase unlocks;
    // Expected order: L001, L003, LIMITED, then monsters that have no unlock row. Two monsters
    // without a row tie.
    unlocks.ReadRows("Unlocks", engine::ContentValue::Parse(
                                    "[{monsterId: a, locationUnlock: L003}, {monsterId: b, locationUnlock: L001},"
                                    " {monsterId: c, locationUnlock: LIMITED}]",
                                    "Unlocks"));
    EXPECT_GT(CharacterSortUtility::SortByLocation(*row("a"), *row("b"), unlocks), 0);
    EXPECT_GT(CharacterSortUtility::SortByLocation(*row("c"), *row("a"), unlocks), 0);
    EXPECT_GT(CharacterSortUtility::SortByLocation(*row("none"), *row("c"), unlocks), 0);
    EXPECT_EQ(CharacterSortUtility::SortByLocation(*row("none"), *row("other"), unlocks), 0);
}

class CharacterManagerTest : public CharacterTest {
protected:
    // Spawns another manager on each call, so a test calls it once and keeps the reference.
    CharacterManager& Manager() { return *Spawn("{CharacterManager: {}}").GetComponent<CharacterManager>(); }
};

TEST_F(CharacterManagerTest, TheRosterLoadsOneDefenderForEachOwnableRowAndPassesTheCheck) {
    CharacterManager& manager = Manager();
    ResourceDataLoader builtIn;
    manager.LoadData(builtIn);
    EXPECT_NO_THROW(manager.CheckContent());
    ASSERT_FALSE(manager.Defenders().empty());
    for (const auto& defender : manager.Defenders()) {
        EXPECT_TRUE(defender->Definition().CanBeOwned());
        EXPECT_GT(defender->MaxHealth(), 0) << defender->Id();
        // A weight of 0 would keep the monster from being drawn out of a list of several.
        EXPECT_GT(defender->FirstTimeWeight(), 0) << defender->Id();
    }
    for (const Rarity rarity : {Rarity::Common, Rarity::Rare, Rarity::Epic}) {
        EXPECT_GE(manager.GetCharactersOfRarity(rarity).size(), 3U) << ToString(rarity);
    }
    const auto limited = manager.GetDefenderByStringId("epic_vampire_limited");
    ASSERT_TRUE(limited);
    EXPECT_TRUE(limited->IsLimitedEdition());
    EXPECT_FALSE(manager.GetDefenderByStringId("common_bat")->IsLimitedEdition());
    EXPECT_EQ(manager.OwnedDefendersCount(), 0);
    EXPECT_EQ(manager.CountUnlockedAt("L000"), 5);
    EXPECT_EQ(manager.CountUnlockedAt("L009"), 0);
}

TEST_F(CharacterManagerTest, TablesThatWouldBreakTheGameQuietlyAreRefused) {
    // A null unlock leaves the unlock table empty; complaint is the text that the exception has to
    // contain.
    struct Case {
        const char* unit;
        const char* unlock;
        const char* complaint;
    };
    for (const auto& [unit, unlock, complaint] : {
             // The level table below ends at 2, and a monster with maxLevel 2 is refused over
             // level 3: the rows must reach one past its top level. The other cases use maxLevel
             // 1, so their levels are in order and a different rule has to stop them.
             Case{"{monsterId: common_x, rarity: Common, maxLevel: 2, canBeOwned: true}", "L000", "level 3"},
             Case{"{monsterId: common_x, rarity: None, maxLevel: 1, canBeOwned: true}", "L000", "rarity"},
             Case{"{monsterId: x_common, rarity: Common, maxLevel: 1, canBeOwned: true}", "L000", "rarity word"},
             Case{"{monsterId: common_x, rarity: Common, maxLevel: 1, canBeOwned: true, canSelfRevive: true}", "L000",
                  "revives itself"},
             Case{"{monsterId: common_x, rarity: Common, maxLevel: 1, canBeOwned: true}", "L009", "unlock location"},
             Case{"{monsterId: common_x, rarity: Common, maxLevel: 1, canBeOwned: true}", nullptr, "unlock row"},
         }) {
        CharacterTables tables;
        tables.characters = Table<CharacterDatabase>("Units", std::string("[") + unit + "]");
        tables.levels = Table<CharacterLevelDatabase>("Levels", "[{monsterLevel: 1}, {monsterLevel: 2}]");
        tables.unlocks = Table<CharacterUnlockDatabase>(
            "Unlocks", unlock ? std::string("[{monsterId: common_x, locationUnlock: ") + unlock + "}]" : "[]");
        try {
            CharacterManager::CheckTables(tables);
            // ADD_FAILURE records the failure without throwing, so the handler below does not
            // catch it and the remaining cases still run.
            ADD_FAILURE() << "accepted: " << unit;
        } catch (const std::exception& error) {
            // Matching the text shows that a table was refused for the intended reason and not for
            // some other one.
            EXPECT_THAT(error.what(), testing::HasSubstr(complaint));
        }
    }
}

} // namespace
} // namespace vusk::game
