/*
 * Checks how event rewards, run results and currency shortfalls reach the player as names,
 * colours, labels, sounds and popups. The first test feeds parsed reward rows straight to the
 * ladder's type rule, while the tests built on EventViewsTest each start the game and drive it
 * with text scripts passed to Play. They then read nodes, components or managers of that same
 * running game, so order matters: a popup has to be open before it is fetched, and its reply has
 * to be attached before the tap that triggers it. PrizeRow likewise has to run before Shown, which
 * reads the row it stored.
 */
#include "engine/Global.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Playback.h"
#include "engine/canvas/Image.h"
#include "engine/content/Codec.h"
#include "engine/content/ContentValue.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/CharacterTables.h"
#include "game/collectables/characters/Defender.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/events/PVEEventRun.h"
#include "game/events/TopEmployeeEvent.h"
#include "game/events/views/EventPopups.h"
#include "game/events/views/EventResultsPopup.h"
#include "game/events/views/LadderPopulator.h"
#include "game/events/views/PVEPointsTicker.h"
#include "game/events/views/PrizeTierPopulator.h"
#include "game/pvp/PVPRaidUI.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/RewardDefinition.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/UserInterfaceManager.h"
#include "programs/drive/Targets.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace vusk::game {
namespace {

// Wraps the given fields in braces together with a fixed rewardId, so a case spells out just the
// fields it is about. The argument is the inside of a mapping, without its outer braces:
// "raidKeys: {min: 1, max: 1}" is parsed as "{rewardId: r, raidKeys: {min: 1, max: 1}}".
RewardDefinition Reward(const std::string& fields) {
    return engine::ReadValue<RewardDefinition>(engine::ContentValue::Parse("{rewardId: r, " + fields + "}", "row"));
}

TEST(LadderRewardKindTest, TheFirstRuleThatHoldsNamesTheKindAndAnyMonsterOptionMakesItAChest) {
    struct Case {
        const char* fields;
        CollectableType type;
        Rarity rarity;
    };
    // The rows pin down precedence. Gold with prestige, gold with keys and prestige with keys each
    // have a joint kind, but gold with premium counts as gold alone, and premium with keys as
    // premium alone. A monster option outranks premium currency. Rare beside epic reports Rare,
    // and a named monster beside a common option gives SpecificMonster while the rarity stays
    // Common. A row holding nothing but poison fits no rule and ends as Unknown.
    const Case cases[] = {
        {"softCurrencyMinutes: {min: 5, max: 5}, prestigeCurrency: {min: 1, max: 1}",
         CollectableType::SoftAndPrestigeCurrency, Rarity::None},
        {"softCurrencyMinutes: {min: 5, max: 5}, raidKeys: {min: 2, max: 2}", CollectableType::SoftAndRaidKeyCurrency,
         Rarity::None},
        {"prestigeCurrency: {min: 1, max: 1}, raidKeys: {min: 2, max: 2}", CollectableType::PrestigeAndRaidKeyCurrency,
         Rarity::None},
        {"softCurrencyMinutes: {min: 5, max: 5}, premiumCurrency: {min: 9, max: 9}", CollectableType::SoftCurrency,
         Rarity::None},
        {"premiumCurrency: {min: 9, max: 9}, raidKeys: {min: 2, max: 2}", CollectableType::PremiumCurrency,
         Rarity::None},
        {"raidKeys: {min: 1, max: 1}", CollectableType::RaidKeyCurrency, Rarity::None},
        {"artifactShards: {min: 2, max: 2}", CollectableType::Artifact, Rarity::None},
        {"premiumCurrency: {min: 9, max: 9}, monsters: {rare: {chance: 1, min: 1, max: 1}, epic: {chance: 1, min: 1, "
         "max: 1}}",
         CollectableType::Monster, Rarity::Rare},
        {"monsters: {common: {chance: 1, min: 1, max: 1}, named: {id: rare_troll, min: 1, max: 1}}",
         CollectableType::SpecificMonster, Rarity::Common},
        {"poison: {min: 1, max: 1}", CollectableType::Unknown, Rarity::None},
    };
    for (const Case& c : cases) {
        const LadderPopulator::RewardKind kind = LadderPopulator::DetermineType(Reward(c.fields));
        // The fields are streamed into the message because all cases share these two lines, and
        // the text tells which row failed.
        EXPECT_EQ(kind.type, c.type) << c.fields;
        EXPECT_EQ(kind.rarity, c.rarity) << c.fields;
    }
}

/// The views of event rewards, spawned in the real game.
class EventViewsTest : public test::GameTest {
protected:
    void SetUp() override {
        m_game.Start();
        // Holds every test body back until the app reports itself initialized, since the tests go
        // straight to managers and popups.
        m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
    }

    /// The prize row of the pay-grade tab, shown as the tab shows each of its copies.
    PrizeTierPopulator& PrizeRow() {
        Play("spawn pvp/PayGradesTab\nwait 0.1");
        m_row = drive::FindOne("PayGradesTab/List/Viewport/Content").Find("Tier");
        // Activated by hand because the test takes the Tier node itself instead of a copy that the
        // tab has made and shown.
        m_row->SetActive(true);
        return *m_row->GetComponent<PrizeTierPopulator>();
    }

    // The path is relative to the prize row, so m_row has to be set first.
    bool Shown(std::string_view path) const { return m_row->Find(path)->IsActive(); }

    /// The answers that the shortfall popup on top gives its opener, in turn, as the opener attaches its reply.
    template <class Shortfall>
    std::shared_ptr<std::vector<typename Shortfall::Decision>> HearTheAnswersOf() {
        auto* popup = ManagerCollection::Get<SceneTransitionManager>()->GetCurrentPopup<Shortfall>();
        // An ASSERT would return without a value, which a function with a result can't do. The
        // failure is therefore only recorded, and the check below keeps a null popup from being
        // used.
        EXPECT_NE(popup, nullptr);
        // Shared between the caller and the reply, so the list stays valid whichever of the popup
        // and the test lets go of it first.
        auto answers = std::make_shared<std::vector<typename Shortfall::Decision>>();
        if (popup) {
            popup->Reply = [answers](typename Shortfall::Decision decision) { answers->push_back(decision); };
        }
        return answers;
    }

    // Null until PrizeRow stores the spawned row here.
    engine::Node* m_row = nullptr;
};

TEST_F(EventViewsTest, APrizeRowShowsWhatItsChestPromisesAndHidesItForAMissingPrizeOrChest) {
    // One row serves all cases, and their order counts: the two with a chest come first, so the
    // later two prove that Populate hides what an earlier call had shown, not merely that it
    // leaves hidden parts alone.
    PrizeTierPopulator& row = PrizeRow();
    struct Case {
        const char* what;
        std::shared_ptr<TopEmployeeTier> tier;
        bool special;
        bool chest;
    };
    const std::string prize = R"({"ChestReward": "event_tier1"})";
    const Case cases[] = {
        {"a tier chest naming a monster and a relic", std::make_shared<TopEmployeeTier>(1, 1, 4, prize), false, true},
        {"the special event's chest, named with its prize suffix",
         std::make_shared<TopEmployeeTier>(1, 1, 4, R"({"ChestReward": "event_tier1_reward"})"), true, true},
        {"a chest that no table holds", std::make_shared<TopEmployeeTier>(2, 5, 9, R"({"ChestReward": "nothing"})"),
         false, false},
        {"a tier without a prize", std::make_shared<TopEmployeeTier>(3, 10, 19, ""), false, false},
    };
    for (const Case& c : cases) {
        row.Populate(c.tier, c.special);
        EXPECT_EQ(Shown("Chest/Picture"), c.chest) << c.what;
        EXPECT_EQ(Shown("Rarities/Common"), c.chest) << c.what << ": the chest promises commons";
        EXPECT_EQ(Shown("Named"), c.chest) << c.what;
        EXPECT_EQ(Shown("Relic"), c.chest) << c.what;
        // Checked for the cases without a chest too, as the rank range has to stay readable when
        // the prize is hidden. Ranks 5 and 9 read "#5 - #9".
        Play("expect-exactly PayGradesTab/List/Viewport/Content/Tier/Range \"#" + std::to_string(c.tier->MinRank) +
             " - #" + std::to_string(c.tier->MaxRank) + "\"");
    }
}

TEST_F(EventViewsTest, TheAssaultsTotalKeepsItsOwnLabelBesideTheRunsPointsAndBothReadAsAmounts) {
    // The currency is given before the popup opens. Its 2,500,000 is far from the run's 520, so a
    // label fed from the wrong source can't pass by chance.
    Play("give PVEPointsCurrency 2500000\nopen EventResults\nwait 0.5");
    auto* popup = ManagerCollection::Get<SceneTransitionManager>()->GetCurrentPopup<EventResultsPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Populate(PVEAssaultResult{.AssaultScores = {300, 220}, .TotalAssaultPoints = 520}, true, false);
    Play("wait 0.2\n"
         "expect-exactly EventResults/Panel/Body/Scores/Assault2/Label \"2nd assault\"\n"
         "expect-exactly EventResults/Panel/Body/Total/Label \"Run points\"\n"
         "expect-exactly EventResults/Panel/Body/Total/Score 520\n"
         "expect-exactly EventResults/Panel/Body/Event/Points \"2.50 M\"");
    // Thousands are grouped as every other amount of the game is.
    popup->Populate(PVEAssaultResult{.AssaultScores = {12520}, .TotalAssaultPoints = 12520}, true, false);
    // The same popup is filled a second time, so the old 520 has to give way. This amount is
    // written out in full with a separator, while the 2,500,000 above is shortened to "2.50 M".
    Play("wait 0.2\nexpect-exactly EventResults/Panel/Body/Total/Score 12,520");
}

TEST_F(EventViewsTest, TheRowOfChestsShowsTheChestOfTheRunsDifficulty) {
    // The run has to start before the popup is filled, since the difficulty isn't part of the
    // result passed to Populate. Hard is the difficulty whose chest picture is named Nightmare.
    ASSERT_TRUE(ManagerCollection::Get<PVEEventRaidManager>()->PVEStart(BotType::Hard));
    Play("open EventResults\nwait 0.5");
    auto* popup = ManagerCollection::Get<SceneTransitionManager>()->GetCurrentPopup<EventResultsPopup>();
    ASSERT_NE(popup, nullptr);
    // With HighestClearedRoom at 1, the first two chests are expected as won and the third as
    // left, which fits rooms counted from zero.
    popup->Populate(PVEAssaultResult{.HighestClearedRoom = 1, .AssaultScores = {30}, .TotalAssaultPoints = 30}, true,
                    false);
    Play("wait 0.2");
    const auto colour = [](std::string_view path) {
        return drive::FindOne(path).GetComponent<engine::Image>()->GetColor();
    };
    // The pictures themselves are never shown.
    const engine::Node& pictures = *drive::FindOne("EventResults/Panel/Body/Chests").Find("Pictures");
    const engine::Color nightmare = pictures.Find("Nightmare")->GetComponent<engine::Image>()->GetColor();
    // The colours are what tells the chests apart here. If both pictures had the same one, the
    // checks below would pass even for the wrong difficulty.
    ASSERT_NE(nightmare, pictures.Find("Normal")->GetComponent<engine::Image>()->GetColor());
    EXPECT_EQ(colour("EventResults/Panel/Body/Chests/Won1"), nightmare);
    EXPECT_EQ(colour("EventResults/Panel/Body/Chests/Won2"), nightmare);
    EXPECT_NE(colour("EventResults/Panel/Body/Chests/Left3"), nightmare) << "a room left keeps its faded look";
}

TEST_F(EventViewsTest, TheKeyShortfallsBuyTellsItsOpenerAndLeadsToTheHubAtItsKeys) {
    Play("wait-ready\nunlock PvPRaids\nopen EventNotEnoughLotus\n"
         "wait-for EventNotEnoughLotus/Panel/Buttons/Buy\nwait 1");
    const auto answers = HearTheAnswersOf<EventNotEnoughLotusPopup>();
    // Establishes the starting place, so that finding Keys after the tap can be put down to the
    // tap.
    ASSERT_EQ(PurchaseManager::QueuedPvpStoreState(), PurchaseManager::PVPHubPosition::Top);
    Play("tap EventNotEnoughLotus/Panel/Buttons/Buy");
    // ElementsAre also fixes the length, so a second answer fails as surely as a missing one.
    EXPECT_THAT(*answers, testing::ElementsAre(EventNotEnoughLotusPopup::Decision::Buy));
    // The raiding tab of the hub that opens now glides to the keys and forgets the place once there.
    EXPECT_EQ(PurchaseManager::QueuedPvpStoreState(), PurchaseManager::PVPHubPosition::Keys);
    // Waiting for the hub comes after the queued place is read, because the hub clears it on
    // arrival.
    Play("wait-for PvPHub/Page\nwait-gone EventNotEnoughLotus/Panel");
}

TEST_F(EventViewsTest, TheKeyAndGemShortfallsSoundAsTheyOpen) {
    const auto sounding = [] {
        return std::ranges::any_of(engine::Global<engine::Playback>().Voices(), [](const engine::Voice& voice) {
            // A voice may hold no clip, so the pointer is tested before its name is read.
            return voice.clip && voice.clip->Name() == "ui/open";
        });
    };
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nunlock PvPRaids");
    for (const std::string popup :
         {"NotEnoughRaidKeys", "EventNotEnoughLotus", "NotEnoughGems", "EventNotEnoughGems"}) {
        // Without this pause, the tail of the previous popup's sound would satisfy the next check.
        m_game.WaitUntil([&] { return !sounding(); }, "quiet before " + popup);
        Play("open " + popup);
        m_game.WaitUntil(sounding, popup + "'s opening sound", 0.3);
        Play("back\nwait-gone " + popup + "/Panel");
    }
}

TEST_F(EventViewsTest, TheGemShortfallOfARevivesLeadsOnToTheStoresGemsAndTellsItsOpener) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nopen EventNotEnoughGems\n"
         "wait-for EventNotEnoughGems/Panel/Buttons/Store\nwait 1");
    const auto answers = HearTheAnswersOf<EventNotEnoughGemsPopup>();
    Play("tap EventNotEnoughGems/Panel/Buttons/Store\nwait-for Store/Panel/Body/Scroll/Viewport/Content/GemsHeading\n"
         "wait-gone EventNotEnoughGems/Panel");
    // Read once the popup is gone, so a late extra answer would be counted as well. The Store
    // button reports Buy.
    EXPECT_THAT(*answers, testing::ElementsAre(EventNotEnoughGemsPopup::Decision::Buy));
}

// However the gem shortfall is taken away, its opener hears one answer: the back key declines as Ok does, and a second
// tap while it shrinks, on Ok or on Store, adds none. The tap on Store goes last, for it leads on to the store.
TEST_F(EventViewsTest, TheGemShortfallAnswersItsOpenerOnceHoweverItIsTakenAway) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    for (const std::string taps :
         {"back", "tap EventNotEnoughGems/Panel/Buttons/Ok\ntap EventNotEnoughGems/Panel/Buttons/Ok",
          "tap EventNotEnoughGems/Panel/Buttons/Ok\ntap EventNotEnoughGems/Panel/Buttons/Store"}) {
        Play("open EventNotEnoughGems\nwait-for EventNotEnoughGems/Panel/Buttons/Store\nwait 1");
        // Each pass opens the popup anew and collects into a fresh list, so one answer per pass is
        // expected. In the last pass Ok answers DontBuy, and the tap on Store that follows must
        // not add Buy.
        const auto answers = HearTheAnswersOf<EventNotEnoughGemsPopup>();
        Play(taps + "\nwait-gone EventNotEnoughGems/Panel");
        EXPECT_THAT(*answers, testing::ElementsAre(EventNotEnoughGemsPopup::Decision::DontBuy)) << taps;
    }
}

TEST_F(EventViewsTest, ALadderStepOfTwoCurrenciesNamesTheGoldThenTheKeys) {
    Play("spawn events/LadderRung\nwait 0.1");
    const auto* step = drive::FindOne("LadderRung").GetComponent<LadderPopulator>();
    const auto chest = ManagerCollection::Get<ChestManager>()->GetChestDefinition("rozo_ladder_wooden");
    ASSERT_NE(chest, nullptr);
    const std::string name = step->DetermineName(
        Reward(
            "softCurrency: {min: 1000, max: 1000}, softCurrencyMinutes: {min: 5, max: 5}, raidKeys: {min: 3, max: 3}"),
        *chest);
    // A search limited to position 0 succeeds only if the name starts with this text. The gold
    // figure is left open, while the keys are certain: both their bounds are 3.
    EXPECT_EQ(name.rfind("Gold x", 0), 0U) << name;
    EXPECT_TRUE(name.ends_with(", Raid keys x3")) << name;
    // With no currency to name, the step falls back on the chest's own name, whereas a named
    // monster is listed with its count.
    EXPECT_EQ(step->DetermineName(Reward("monsters: {rare: {chance: 1, min: 1, max: 1}}"), *chest),
              "Wooden Event Chest");
    EXPECT_EQ(step->DetermineName(Reward("monsters: {named: {id: rare_troll, min: 2, max: 2}}"), *chest),
              "Named monsters x2");
}

TEST_F(EventViewsTest, ABossThatFallsButRisesAgainTurnsTheAssaultsPointsToItsFrenzyUntilItStands) {
    // The event dungeon's boss is no monster of the player's; it is made from its row, as the dungeon makes it.
    const auto tables = ManagerCollection::Get<CharacterManager>()->Tables();
    const auto row = std::ranges::find_if(*tables->characters, [](const auto& r) { return r->ID() == "boss_paladin"; });
    // Checked before the iterator is dereferenced to make the boss.
    ASSERT_NE(row, tables->characters->end());
    const auto boss = Character::Make<Defender>(tables, *row, 1);
    ASSERT_TRUE(boss->Definition().CanSelfRevive());
    PVEPointsTicker* ticker =
        UserInterfaceManager::Instance()->GetPvPRaidUI()->GetComponentInChildren<PVEPointsTicker>(engine::Search::All);
    ASSERT_NE(ticker, nullptr);
    // Nothing here hands the boss to the ticker, so the ticker has to notice the fall by itself.
    boss->Kill();
    EXPECT_TRUE(ticker->IsFrenzy()) << "held at one health, the boss rages";
    // Goes one past the revive time so the outcome doesn't hang on the exact boundary: a time of 5
    // would be advanced by 6.
    boss->UpdateTime(boss->Definition().SelfReviveTime() + 1);
    EXPECT_FALSE(ticker->IsFrenzy()) << "standing again, it is calm";
}

} // namespace
} // namespace vusk::game
