/*
 * Spawns small node trees from inline layout text, hands monsters to the widgets on them and
 * checks what a player would see: which nodes are active and what their texts read. The fixture
 * makes the monsters with a chosen number of spare copies, and those copies decide whether a
 * promotion can be paid for. The tests call the widgets' own methods in place of taps, and the
 * animated bar moves on only while RunFor lets time pass.
 */
#include "game/collectables/CharacterTest.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/monsters/MonsterCollectionCell.h"
#include "game/collectables/monsters/MonsterCollectionPopup.h"
#include "game/collectables/monsters/MonsterFrameDisplay.h"
#include "game/collectables/monsters/MonsterHealthDisplay.h"
#include "game/collectables/monsters/MonsterInfo.h"
#include "game/collectables/monsters/MonsterSkillsDisplay.h"
#include "game/collectables/views/CollectableDuplicateDisplay.h"
#include "game/collectables/views/RarityVisualDefinition.h"
#include "game/tutorial/MonsterCollectionCellClone.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

/// A monster whose room the raiders have reached.
class BusyDefender final : public Defender {
public:
    using Defender::Defender;
    bool IsBusy() const override { return busy; }
    // Starts true, so a freshly made one already refuses promotion.
    bool busy = true;
};

class MonsterScreensTest : public CharacterTest {
protected:
    /// An owned monster of the common rarity (2 copies to level 1 -> 2) with that many copies.
    template <class T = Defender>
    std::shared_ptr<T> Owned(std::string id, int copies, std::string_view extra = "", int maxLevel = 2) {
        // The extra text is spliced in before the closing brace, so it must bring its own leading
        // comma, as in ", spellId: bash".
        auto monster =
            Character::Make<T>(m_tables,
                               Row("{monsterId: " + id + ", rarity: Common, maxLevel: " + std::to_string(maxLevel) +
                                   ", baseHealth: 100" + std::string(extra) + "}"),
                               1);
        monster->Unlock();
        // The first copy adopts the monster and is not counted as a spare, hence the one more:
        // asking for 2 adds 3 and leaves 2, the exact price of level 2.
        monster->AddDuplicates(copies + 1);
        return monster;
    }

    // Find's result is dereferenced at once, so the path must name a node of the spawned layout.
    static bool Shown(const engine::Node& root, std::string_view path) { return root.Find(path)->IsActive(); }

    static std::string TextOf(const engine::Node& root, std::string_view path) {
        return root.Find(path)->GetComponent<Vorlan::SmartText>()->GetText();
    }
};

TEST_F(MonsterScreensTest, TheNotAvailableNoteGoesWhenPagingOnToAMonsterThatMayLevel) {
    // The values name the child nodes that fill each field. All of them start inactive, so a note
    // that shows was switched on by the page.
    engine::Node& panel = Spawn(R"({
        MonsterInfo: {levelUpNA: NotNow, needMoreDuplicates: NeedMore, maxButton: Max},
        children: {NotNow: {active: false}, NeedMore: {active: false}, Max: {active: false}}})");
    auto* info = panel.GetComponent<MonsterInfo>();
    const auto busy = Owned<BusyDefender>("busy", 2);
    const auto ready = Owned("ready", 2);
    const auto short_ = Owned("short", 1);
    // The order of the list is the order of paging: busy, ready, short, then round to busy again.
    info->Initialise({busy, ready, short_}, busy, SelectMenu::MonsterCollection, {}, {}, -1, -1);
    // The busy monster has its 2 copies, so only its being busy stands in the way, and the note
    // about copies must stay hidden.
    EXPECT_TRUE(Shown(panel, "NotNow"));
    EXPECT_FALSE(Shown(panel, "NeedMore"));

    info->_OnRightNavigation();
    EXPECT_EQ(info->Shown(), ready);
    EXPECT_FALSE(Shown(panel, "NotNow"));
    EXPECT_FALSE(Shown(panel, "NeedMore"));

    info->_OnRightNavigation();
    EXPECT_FALSE(Shown(panel, "NotNow"));
    // With 1 copy of the 2 needed, the other note takes over.
    EXPECT_TRUE(Shown(panel, "NeedMore"));

    // The busy monster may not be promoted; the arrows wrap round to it.
    info->_OnRightNavigation();
    EXPECT_EQ(info->Shown(), busy);
    // The copies would pay for level 2, so a level that stays at 1 is due to the refusal alone.
    info->OnLevelupClicked();
    EXPECT_EQ(busy->Level(), 1);
    EXPECT_TRUE(Shown(panel, "NotNow"));
}

TEST_F(MonsterScreensTest, APromotionCountsItsGainsAndTheFrameShowsTheNewLevelOnlyWhenRevealed) {
    engine::Node& panel = Spawn(R"({
        MonsterInfo: {frameDisplay: Frame, levelIncreaseText: LevelGain, healthIncreaseText: HealthGain},
        children: {
          Frame: {MonsterFrameDisplay: {monsterLevel: Level}, children: {Level: {SmartText: {}}}},
          LevelGain: {SmartText: {}}, HealthGain: {SmartText: {}}}})");
    auto* info = panel.GetComponent<MonsterInfo>();
    const auto monster = Owned("grunt", 2);
    // The list to page through is empty and the monster is given by itself; the page must still
    // show and promote it.
    info->Initialise({}, monster, SelectMenu::FomoStore, {}, {}, -1, -1);
    EXPECT_FALSE(monster->IsNew()) << "opening its page clears the new mark";

    info->OnLevelupClicked();
    EXPECT_EQ(monster->Level(), 2);
    EXPECT_EQ(TextOf(panel, "LevelGain"), "+1");
    // The row gives a base health of 100, and level 2 adds 50 to it.
    EXPECT_EQ(TextOf(panel, "HealthGain"), "+50");
    EXPECT_EQ(TextOf(panel, "Frame/Level"), "1") << "the animation has not revealed the level yet";
    // Stands in for the moment in the animation that reveals the level. The monster has been at
    // level 2 since the click; only now does the frame read it again.
    info->RefreshLevel();
    EXPECT_EQ(TextOf(panel, "Frame/Level"), "2");
}

TEST_F(MonsterScreensTest, ADuplicateBarCountsUpToTheCopiesJustWonAndAMaxedOneShowsItsMarker) {
    engine::Node& bar = Spawn(R"({
        CollectableDuplicateDisplay: {showFutureValue: true, countText: Count, fullBarContainer: Full,
                                      progressBarContainer: Progress, maxButton: Max},
        children: {Count: {SmartText: {}}, Full: {}, Progress: {}, Max: {active: false}}})");
    auto* display = bar.GetComponent<CollectableDuplicateDisplay>();

    // Three copies of a monster not yet owned: the first adopts it, so the bar climbs from 0 to 2 of 2.
    const auto monster =
        Character::Make<Defender>(m_tables, Row("{monsterId: fresh, rarity: Common, maxLevel: 2, baseHealth: 100}"), 1);
    monster->Unlock();
    display->Initialise(monster, 3);
    EXPECT_EQ(display->Target(), 2);
    EXPECT_FLOAT_EQ(display->ShownValue(), 0);
    // Half a second falls inside the climb, so the value must lie strictly between its ends. The
    // bounds are loose to leave the exact curve free. Together with the 0.6 below, 1.1 seconds are
    // enough for the bar to arrive.
    RunFor(0.5);
    EXPECT_GT(display->ShownValue(), 0.5F);
    EXPECT_LT(display->ShownValue(), 2);
    EXPECT_TRUE(Shown(bar, "Progress"));
    RunFor(0.6);
    EXPECT_FLOAT_EQ(display->ShownValue(), 2);
    EXPECT_EQ(TextOf(bar, "Count"), "2/2");
    // At 2 of 2 the full container replaces the progress one; the two are not shown together.
    EXPECT_TRUE(Shown(bar, "Full"));
    EXPECT_FALSE(Shown(bar, "Progress"));

    // A top level of 1 means the monster starts out maxed, so the marker shows whatever number of
    // copies was just won.
    const auto top = Owned("top", 0, "", 1);
    display->Initialise(top, 5);
    EXPECT_TRUE(Shown(bar, "Max"));
}

TEST_F(MonsterScreensTest, TheHealthBarTurnsRedAtAQuarter) {
    engine::Node& bar = Spawn(R"({
        MonsterHealthDisplay: {health: Count, greenHealthBar: Green, redHealthBar: Red},
        children: {Count: {SmartText: {}}, Green: {Image: {}}, Red: {Image: {}}}})");
    auto* display = bar.GetComponent<MonsterHealthDisplay>();
    const auto monster = Owned("grunt", 0);
    // Full health is 100, so 25 is exactly a quarter and still red, while 26 is the first value
    // that is green.
    for (const auto& [health, red] : {std::pair{25, true}, std::pair{26, false}}) {
        monster->SetHealth(health);
        display->SetDefender(monster, false);
        EXPECT_EQ(Shown(bar, "Red"), red) << health;
        EXPECT_EQ(Shown(bar, "Green"), !red) << health;
        EXPECT_EQ(TextOf(bar, "Count"), std::to_string(health) + "/100");
    }
}

TEST_F(MonsterScreensTest, AFrameAskedForAnEarlierLevelShowsItUntilAskedForTheRealOne) {
    engine::Node& frame = Spawn("{MonsterFrameDisplay: {monsterLevel: Level}, children: {Level: {SmartText: {}}}}");
    auto* display = frame.GetComponent<MonsterFrameDisplay>();
    const auto monster = Owned("grunt", 2);
    monster->LevelUp();
    // The second argument is the level to show in place of the monster's own, which is 2 by now;
    // -1 asks for the real one.
    display->SetDefender(monster, 1, false);
    EXPECT_EQ(TextOf(frame, "Level"), "1");
    display->SetDefender(monster, -1, false);
    EXPECT_EQ(TextOf(frame, "Level"), "2");
    // Once revealed, the unrevealed look is ignored.
    display->DisplayUnknownMonster();
    EXPECT_EQ(TextOf(frame, "Level"), "2");
}

TEST_F(MonsterScreensTest, BothSkillsListThePassiveFirstAndOneFieldTogglesBetweenThem) {
    // With a single field the two boxes share one place, so just one of them is active at a time.
    engine::Node& skills = Spawn(R"({
        MonsterSkillsDisplay: {isSingleField: true, skillField1: First, skillField2: Second},
        children: {First: {SkillDescriptionBox: {}}, Second: {SkillDescriptionBox: {}}}})");
    auto* display = skills.GetComponent<MonsterSkillsDisplay>();
    const auto both = Owned("both", 0, ", spellId: bash, passiveId: aura");
    display->SetDefender(both);
    EXPECT_EQ(display->Field1Type(), MonsterSkillsDisplay::SkillType::Passive);
    EXPECT_EQ(display->Field2Type(), MonsterSkillsDisplay::SkillType::Active);
    EXPECT_TRUE(Shown(skills, "First"));
    EXPECT_FALSE(Shown(skills, "Second"));
    display->_ToggleSkill();
    EXPECT_FALSE(Shown(skills, "First"));
    EXPECT_TRUE(Shown(skills, "Second"));

    // A monster with one skill shows it alone, and the toggle leaves it.
    const auto one = Owned("one", 0, ", spellId: bash");
    // The display was left on its second box, so this also checks that a new monster brings the
    // first box back.
    display->SetDefender(one);
    display->_ToggleSkill();
    EXPECT_EQ(display->Field1Type(), MonsterSkillsDisplay::SkillType::Active);
    EXPECT_FALSE(display->HasSpell2());
    EXPECT_TRUE(Shown(skills, "First"));
}

TEST_F(MonsterScreensTest, CardsGoByRarityThenByIdentifierFromTheEnd) {
    const auto common = Owned("a_common", 0);
    const auto later = Owned("b_common", 0);
    const auto rare = Character::Make<Defender>(m_tables, Row("{monsterId: z_rare, rarity: Rare, maxLevel: 2}"), 1);
    EXPECT_LT(MonsterCollectionPopup::CardSorter(*rare, *common), 0);
    // The rarities are equal, so the identifier decides, in descending order: b_common goes before
    // a_common. A negative result puts the first argument first.
    EXPECT_LT(MonsterCollectionPopup::CardSorter(*later, *common), 0);
    EXPECT_GT(MonsterCollectionPopup::CardSorter(*common, *later), 0);
    // The result is three-way: swapping the arguments flips its sign, and a card compared with
    // itself gives 0.
    EXPECT_EQ(MonsterCollectionPopup::CardSorter(*common, *common), 0);
}

TEST_F(MonsterScreensTest, ATutorialsCopyOfACardOpensTheCardItWasCopiedFrom) {
    engine::Node& card = Spawn("{MonsterCollectionCell: {}}");
    auto* cell = card.GetComponent<MonsterCollectionCell>();
    const auto monster = Owned("grunt", 0);
    cell->Initialise(monster);
    // The layout lists only the cell, so the tutorial's target comes along with it and carries the
    // monster's identifier.
    EXPECT_EQ(card.GetComponent<TutorialVisualTarget>()->TargetId(), "grunt");
    std::vector<std::shared_ptr<ICollectable>> opened;
    cell->OnCardSelected.Add(this, [&](const std::shared_ptr<ICollectable>& picked) { opened.push_back(picked); });

    // The card itself answers its own taps.
    cell->OnClicked();
    ASSERT_EQ(opened.size(), 1U);

    // The copy hears nobody of its own: its tap reaches the original's listeners, with the original's monster.
    auto& copy = engine::Instantiate(*cell);
    auto* clone = copy.GetNode().GetComponent<MonsterCollectionCellClone>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Source(), nullptr);
    clone->SetSource(*cell);
    copy.OnClicked();
    // Exactly one more entry: the tap reached the listener through the original, once.
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_EQ(opened.back(), monster);
}

TEST(RarityVisualsTest, ARarityWithoutALookBorrowsCommons) {
    RarityVisualCollection visuals;
    visuals.Set(Rarity::Common, RarityVisualDefinition{});
    visuals.Set(Rarity::Epic, RarityVisualDefinition{});
    // None was never set, so the lookup falls back on the entry for Common.
    EXPECT_EQ(visuals.GetVisualDefintionByRarity(Rarity::None), visuals.GetVisualDefintionByRarity(Rarity::Common));
    // Both looks are made by default, so what differs here is the entry that is returned and not
    // its contents.
    EXPECT_NE(visuals.GetVisualDefintionByRarity(Rarity::Epic), visuals.GetVisualDefintionByRarity(Rarity::Common));
}

} // namespace
} // namespace vusk::game
