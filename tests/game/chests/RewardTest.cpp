/*
 * Follows a reward from its table row to the player's wallets and collectables. The first tests
 * take the plain data on its own: merging and copying contents, storing them as JSON, and reading
 * the slots of a row. The later ones go through the reward manager of the shared fixture, which
 * rolls contents out of YAML rows and fake collectables and then applies one. Where a draw is
 * random, a test rolls many times or leaves just one possible outcome.
 */
#include "base/Json.h"
#include "game/chests/ChestTest.h"

namespace vusk::game {
namespace {

using Origin = RewardDefinition::RewardOrigin;
using Type = CharacterReward::RewardType;

// Makes an entry as a table row would; without a type its levels are added to the collectable's,
// not set.
CharacterReward Entry(std::string id, int duplicates, int levels = 0, Type type = Type::Add) {
    return {std::move(id), Origin::Definition, duplicates, levels, type};
}

TEST(RewardContentTest, MergingSumsEntriesOfOneIdAndAppendsTheRest) {
    struct Case {
        const char* name;
        CharacterReward current, other;
        int levels, duplicates;
        Type type;
        // Merging can write to the second list as well, so its levels are checked too.
        int otherLevelsAfter;
    };
    // Levels are added up unless both entries set them: a set of 2 and an add of 1 give a set of
    // 3. Of two sets the current one keeps its level, and the other is raised when it is lower, as
    // 5 becomes 7, but is never lowered.
    const Case cases[] = {
        {"add into add", Entry("a", 1), Entry("a", 2), 0, 3, Type::Add, 0},
        {"add into set keeps set", Entry("a", 1, 2, Type::Set), Entry("a", 2, 1), 3, 3, Type::Set, 1},
        {"lower set raises the other", Entry("a", 0, 7, Type::Set), Entry("a", 0, 5, Type::Set), 7, 0, Type::Set, 7},
        {"higher set changes nothing", Entry("a", 0, 5, Type::Set), Entry("a", 0, 7, Type::Set), 5, 0, Type::Set, 7},
    };
    for (const Case& c : cases) {
        RewardContent::List current{c.current};
        RewardContent::List other{c.other};
        RewardContent::AddCharacterRewards(current, other);
        // Stops the test if the entries did not merge, since the checks below read the first
        // entry.
        ASSERT_EQ(current.size(), 1U) << c.name;
        EXPECT_EQ(current[0].Levels, c.levels) << c.name;
        EXPECT_EQ(current[0].Duplicates, c.duplicates) << c.name;
        EXPECT_EQ(current[0].Type, c.type) << c.name;
        EXPECT_EQ(other[0].Levels, c.otherLevelsAfter) << c.name;
    }

    // Here "c" is missing from the current list and comes twice in the other: the first is
    // appended after "a" and "b", and the second adds its 2 copies to the 1 already there.
    RewardContent::List current{Entry("a", 1), Entry("b", 1)};
    RewardContent::List other{Entry("c", 1), Entry("c", 2)};
    RewardContent::AddCharacterRewards(current, other);
    ASSERT_EQ(current.size(), 3U);
    EXPECT_EQ(current[2].ID, "c");
    EXPECT_EQ(current[2].Duplicates, 3) << "a second entry of a new id merges into the one just appended";
    EXPECT_EQ(current[2].Origin, Origin::Appended);
}

TEST(RewardContentTest, AClonesListsAreItsOwnAndTheStoredFormKeepsEveryField) {
    // The five amounts all differ, and the entries carry unusual origins, types and levels, so a
    // field that is lost or swapped on the way through JSON shows up in the comparison.
    RewardContent content(12.5, 3, 2, 1, 4, {Entry("slime", 2)}, {Entry("spikes", 1, 3, Type::Set)}, {Entry("bolt", 1)},
                          {Entry("pig", 1)}, {{"crown", Origin::LTEReward, 5, 0, Type::Add}});
    content.SetChestRewardIdentifier(7);
    const auto clone = content.Clone();
    // Changing the clone must leave the original at 2, which fails if the two share a list.
    clone->Characters[0].Duplicates = 99;
    EXPECT_EQ(content.Characters[0].Duplicates, 2);
    EXPECT_EQ(clone->ChestRewardIdentifier(), 7);

    const RewardContent read = RewardContent::FromJson(JSON::Deserialise(JSON::Serialise(content.ToJson())));
    EXPECT_EQ(read.ChestRewardIdentifier(), -1) << "the reader of a stored content numbers it";
    // The number does not come back from JSON, so it is set to match first and the comparison
    // turns on the remaining fields.
    content.SetChestRewardIdentifier(-1);
    EXPECT_EQ(read, content);
}

TEST(RewardDefinitionTest, OnlyWholeSlotsCountTowardTheMinimumsAndEventsGoByRarity) {
    // A chance above 1 means several slots: 2 gives two of them, while 0.99 gives no whole one.
    const auto row = engine::ReadValue<RewardDefinition>(engine::ContentValue::Parse(
        "{rewardId: r, monsters: {common: {chance: 0.99, min: 3, max: 4}, rare: {chance: 1, min: 3, max: 3},"
        " epic: {chance: 2, min: 1, max: 0}, named: {id: '', min: 2, max: 5}, eventRare: {min: 1, max: 2}},"
        " traps: {eventCommon: {min: 1, max: 1}, eventEpic: {min: 2, max: 2}}, artifactShards: {min: 1, max: 3}}",
        "row"));
    // Common adds nothing, as 0.99 holds no whole slot. Rare adds 1 * 3 and epic 2 * 1, although
    // epic's maximum of 0 keeps it out of the options below. The event range is not counted.
    EXPECT_EQ(row.MinimumMonsterCollectableRewards(), 3 + 2 * 1);
    EXPECT_EQ(row.MinimumSpecificMonsterCollectableRewards(), 2) << "counted although the id is empty";
    const auto options = row.CreateListOfCharacterRewardOptions();
    ASSERT_EQ(options.size(), 2U) << "an epic slot without a maximum and a named one without an id do not exist";
    EXPECT_EQ(options[0].Rarity, Rarity::Common);
    EXPECT_EQ(options[1].Rarity, Rarity::Rare);

    EXPECT_EQ(row.GetEventCharacterRewardOption("imp", Rarity::Rare)->MaxDuplicates, 2);
    EXPECT_EQ(row.GetEventCharacterRewardOption("imp", Rarity::Rare)->Origin, Origin::LTEReward);
    // Traps have event ranges for common and epic only, so asking for a rare one gives null.
    EXPECT_FALSE(row.GetEventTrapRewardOption("saw", Rarity::Rare)) << "common and epic ranges do not stand in";
    // Relics have a single shard range, which serves whatever the rarity, even none.
    EXPECT_EQ(row.GetEventArtifactOption("crown", Rarity::None)->MaxDuplicates, 3);
    EXPECT_EQ(row.GetEventArtifactOption("crown", Rarity::Epic)->MaxDuplicates, 3);
}

class RewardManagerTest : public ChestTest {};

TEST_F(RewardManagerTest, FixedGoldAndRangesOfWholeNumbersIncludeBothEnds) {
    Rewards("- {rewardId: fallback, softCurrency: {min: 1, max: 1}}\n"
            "- {rewardId: r, softCurrency: {min: 100, max: 100}, premiumCurrency: {min: 0, max: 2}}\n");
    std::set<int> gems;
    // With three values in the range, 200 rolls make it practically impossible to miss one by
    // chance, so the set shows that both ends can come up and nothing lies outside them.
    for (int roll = 0; roll < 200; ++roll) {
        const auto content = m_rewards->CreateRewardContents("r", MultiplierTypes::All, nullptr);
        EXPECT_EQ(content->SoftCurrency, 100);
        gems.insert(content->PremiumCurrency);
    }
    EXPECT_EQ(gems, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(m_rewards->CreateRewardContents("nothing", MultiplierTypes::All, nullptr)->SoftCurrency, 1)
        << "an unknown id rolls the first row";
}

TEST_F(RewardManagerTest, UnnamedSlotsTakeDifferentCollectablesUntilNoneIsLeft) {
    // The two slots give 1 and 2 copies, and a chance of 1 makes both hit on each roll.
    Rewards("- {rewardId: fallback}\n"
            "- {rewardId: r, monsters: {common: {chance: 1, min: 1, max: 1}, common2: {chance: 1, min: 2, max: 2}}}\n");
    m_monsters = {std::make_shared<FakeCollectable>("a", Rarity::Common),
                  std::make_shared<FakeCollectable>("b", Rarity::Common),
                  std::make_shared<FakeCollectable>("locked", Rarity::Common, LockState::Locked)};
    // With two candidates, a draw that allowed repeats would give the same monster twice in about
    // half the rolls, so 20 rolls would hardly pass by luck.
    for (int roll = 0; roll < 20; ++roll) {
        const auto content = m_rewards->CreateRewardContents("r", MultiplierTypes::All, nullptr);
        ASSERT_EQ(content->Characters.size(), 2U);
        EXPECT_NE(content->Characters[0].ID, content->Characters[1].ID);
        EXPECT_NE(content->Characters[0].ID, "locked");
    }
    // Takes out "locked" and then "b". Only "a" is left for both slots, and its entry ends up with
    // 1 + 2 copies. No reload is needed, since the manager's source reads this vector.
    m_monsters.pop_back();
    m_monsters.pop_back();
    const auto content = m_rewards->CreateRewardContents("r", MultiplierTypes::All, nullptr);
    ASSERT_EQ(content->Characters.size(), 1U);
    EXPECT_EQ(content->Characters[0].Duplicates, 3) << "the second hit merges into the first";
}

TEST_F(RewardManagerTest, ASlotWithNothingToDrawGivesNothingAndIsReportedOnlyWhenNothingOfItCanBeWon) {
    // The named slot asks for "maxed", which is in none of the monster lists below, so it fills
    // its place in every case and shows that the empty slot does not spoil the rest.
    Rewards("- {rewardId: fallback}\n"
            "- {rewardId: r, monsters: {common: {chance: 1, min: 1, max: 1}, named: {id: maxed, min: 2, max: 2}}}\n"
            "- {rewardId: commons, monsters: {common: {chance: 1, min: 1, max: 1}}}\n");
    const auto common = [](const char* id, LockState state, int level) {
        auto monster = std::make_shared<FakeCollectable>(id, Rarity::Common, state);
        monster->level = level;
        return monster;
    };
    struct Case {
        const char* name;
        Collectables monsters;
        const char* drawn; ///< the common that the slot gives, or null for none
        bool reported;
    };
    // An empty draw is an error in the table only if no unlocked common exists. When they exist
    // but have reached level 10, the fake's highest, the player has simply finished them and
    // nothing is logged.
    const Case cases[] = {
        {"no common at all", {std::make_shared<FakeCollectable>("troll", Rarity::Rare)}, nullptr, true},
        {"only locked commons", {common("slime", LockState::Locked, 1)}, nullptr, true},
        {"every common that can be won at its highest level",
         {common("slime", LockState::Owned, 10), common("bat", LockState::Unlocked, 10),
          common("later", LockState::Locked, 1)},
         nullptr,
         false},
        {"one common below its highest level",
         {common("slime", LockState::Owned, 10), common("bat", LockState::Owned, 9)},
         "bat",
         false},
    };
    for (const Case& c : cases) {
        m_monsters = c.monsters;
        const auto content = m_rewards->CreateRewardContents("r", MultiplierTypes::All, nullptr);
        ASSERT_EQ(content->Characters.size(), c.drawn ? 2U : 1U) << c.name;
        // The named monster stands last, after the common if one was drawn, and the size check
        // above makes sure there is a last entry.
        EXPECT_EQ(content->Characters.back().ID, "maxed") << c.name << ": a named monster comes whatever its state";
        if (c.drawn) {
            EXPECT_EQ(content->Characters[0].ID, c.drawn) << c.name;
        }
        auto errors = TakeErrors();
        ASSERT_EQ(errors.size(), c.reported ? 1U : 0U) << c.name;
        if (c.reported) {
            EXPECT_THAT(errors[0], testing::HasSubstr("NoCollectablesAvailableToReward")) << c.name;
        }

        // Without the named monster the content can come out with none, which is reported as too few alike.
        EXPECT_EQ(m_rewards->CreateRewardContents("commons", MultiplierTypes::All, nullptr)->Characters.size(),
                  c.drawn ? 1U : 0U)
            << c.name;
        errors = TakeErrors();
        // The shortage is logged after the empty draw, hence the index 1 below. A player who has
        // finished all the commons gets neither message, although the row's minimum of 1 is not
        // met.
        ASSERT_EQ(errors.size(), c.reported ? 2U : 0U) << c.name;
        if (c.reported) {
            EXPECT_THAT(errors[1], testing::HasSubstr("CreateChestContentsMonsterWarning")) << c.name;
        }
    }
}

TEST_F(RewardManagerTest, ApplyingUnlocksAdoptsAndLevelsAndPaysNoPoison) {
    // The test keeps its own pointers, so it can read the state of the fakes after the manager has
    // worked on them.
    auto locked = std::make_shared<FakeCollectable>("slime", Rarity::Common, LockState::Locked);
    auto trap = std::make_shared<FakeCollectable>("spikes", Rarity::Rare, LockState::Owned);
    trap->level = 4;
    m_monsters = {locked};
    m_traps = {trap};
    // The unknown id has no monster behind it and must be passed over without stopping the rest.
    // The level entry asks for 12, above the fake's maximum of 10.
    RewardContent content(10, 2, 1, 3, 5, {Entry("slime", 3), Entry("unknown", 1)},
                          {Entry("spikes", 0, 12, Type::Set)});
    m_rewards->ApplyRewardContents(content, EconomyTracking::Context::Debug);
    // The fake ignores copies while it is locked, so this holds only if the manager unlocks it
    // before handing over the 3 copies.
    EXPECT_EQ(locked->state, LockState::Owned);
    EXPECT_EQ(locked->duplicates, 2) << "the first copy is the monster itself";
    EXPECT_EQ(trap->level, 10) << "set, but no higher than the maximum";
    EXPECT_EQ(Balance(Currency::SoftCurrency), 10);
    EXPECT_EQ(Balance(Currency::PremiumCurrency), 2);
    EXPECT_EQ(Balance(Currency::PrestigeCurrency), 1);
    EXPECT_EQ(Balance(Currency::RaidKeyCurrency), 3);
}

} // namespace
} // namespace vusk::game
