#include "game/pvp/views/RaiderPicker.h"
#include "engine/scene/Node.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/Character.h"
#include "game/collectables/characters/CharacterDefinition.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "programs/drive/Targets.h"
#include "support/GameTest.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

/// The attack picker on the hub's page, with six monsters to choose from.
class RaiderPickerTest : public test::GameTest {
protected:
    /// The first time, the hub asks for a school.
    void OpenPicker(bool first = true) {
        Play(first ? "open PvPHub\nwait 2\ntap FactionSelect/Panel/Stage/Tiger/Join\nwait 3\ntap 320 900\nwait 2"
                   : "open PvPHub\nwait 2");
        Play("show PvPHub/Page AttackerPicker\nwait 1");
        m_picker = drive::FindOne("PvPHub/Page/AttackerPicker/Picker").GetComponent<RaiderPicker>();
        ASSERT_TRUE(m_picker);
    }

    std::vector<std::string> PartyIds() {
        std::vector<std::string> ids;
        for (const auto& slot : m_picker->Slots()) {
            ids.push_back(slot->Item() ? slot->Item()->Definition().ID() : "");
        }
        return ids;
    }

    RaiderPicker* m_picker = nullptr;
};

TEST_F(RaiderPickerTest, FivePlacesFillInOrderAnEmptiedPlaceIsRefilledFirstAndThePartyIsKept) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nwin rare_troll\nwin common_goblin_guard\nwin common_bat\n"
         "win common_skeleton\nwin common_mushroom\nwin epic_dragon");
    OpenPicker();
    const auto& entries = m_picker->RaiderEntries();
    ASSERT_EQ(entries.size(), 6u);
    // The list runs by rarity, so the dragon comes first and the troll second.
    EXPECT_EQ(entries[0]->Item()->Definition().ID(), "epic_dragon");
    EXPECT_EQ(entries[1]->Item()->Definition().ID(), "rare_troll");
    for (const auto& entry : entries) {
        entry->OnCheckClicked();
    }
    EXPECT_EQ(m_picker->PickedRaiders().size(), 5u) << "a sixth raider finds no place";
    const std::string sixth = entries[5]->Item()->Definition().ID();
    EXPECT_EQ(std::ranges::count(PartyIds(), sixth), 0);

    // Taking the second out leaves its place empty, and the next pick fills that place, not the end.
    entries[1]->OnCheckClicked();
    EXPECT_EQ(PartyIds()[1], "");
    entries[5]->OnCheckClicked();
    EXPECT_EQ(PartyIds()[1], sixth);
    m_picker->Slots()[0]->OnClicked();
    EXPECT_EQ(PartyIds()[0], "") << "a tapped place is emptied";
    const std::vector<std::string> kept = PartyIds();

    // Leaving the picker keeps the party for the next time.
    Play("back\nwait 1");
    Restart();
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    OpenPicker(false);
    EXPECT_EQ(PartyIds(), kept);

    // An emptied party shows no power any more.
    m_picker->Clear();
    EXPECT_TRUE(m_picker->PickedRaiders().empty());
    EXPECT_EQ(drive::FindOne("Picker/Party/Power").GetComponent<Vorlan::SmartText>()->GetText(),
              "<img=power_level/> 0");
}

} // namespace
} // namespace vusk::game

namespace vusk::game {
namespace {

TEST_F(RaiderPickerTest, AnEntrysDetailsTakeItAlongOrLeaveItBehindAndLeadToItsFullPage) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nwin rare_troll\nwin common_goblin_guard\nwin-card card_war_cry "
         "1");
    OpenPicker();
    Play("tap Picker/Lists/Viewport/Content/Staff/Raider/Info#1\nwait-for Picker/RaiderDetails/Panel/Buttons/Assign");
    Play("expect-exactly Picker/RaiderDetails/Panel/Card/Name \"Bridge Troll\"\n"
         "expect-exactly Picker/RaiderDetails/Panel/Buttons/Assign \"Take along\"");
    Play("tap Picker/RaiderDetails/Panel/Buttons/Assign\nwait-gone Picker/RaiderDetails/Panel");
    EXPECT_EQ(PartyIds()[0], "rare_troll") << "the panel's button takes the monster along";
    Play("tap Picker/Lists/Viewport/Content/Staff/Raider/Info#1\n"
         "expect-exactly Picker/RaiderDetails/Panel/Buttons/Assign \"Leave behind\"\n"
         "tap Picker/RaiderDetails/Panel/Buttons/Assign\nwait-gone Picker/RaiderDetails/Panel");
    EXPECT_EQ(PartyIds()[0], "") << "and leaves it behind again";

    // A full party has no room for one more, which the panel's button says by being greyed.
    for (const auto& entry : m_picker->RaiderEntries()) {
        entry->OnCheckClicked();
    }
    Play("tap Picker/Tabs/Tabs/Spells\ntap Picker/Lists/Viewport/Content/Spells/Spell/Info\n"
         "expect-exactly Picker/SpellDetails/Panel/Buttons/Assign \"Take along\"\n"
         "tap Picker/SpellDetails/Panel/Buttons/Assign\nwait-gone Picker/SpellDetails/Panel");
    ASSERT_EQ(m_picker->PickedSpellCards().size(), 1u);
    Play("tap Picker/Lists/Viewport/Content/Spells/Spell/Info\ntap Picker/SpellDetails/Panel/Buttons/More\n"
         "wait-for CollectableInfo\nexpect-popups CollectableInfo");
}

} // namespace
} // namespace vusk::game

namespace vusk::game {
namespace {

TEST_F(RaiderPickerTest, TheBonusPanelNamesThePerkOfTheLastLevelReachedAndKeepsWhatIsNotYetEarnedLocked) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nwin rare_troll");
    OpenPicker();
    const auto text = [this](std::string_view path) {
        return m_picker->GetNode().Find(path)->GetComponent<Vorlan::SmartText>()->GetText();
    };
    const auto shown = [this](std::string_view path) { return m_picker->GetNode().Find(path)->IsActiveSelf(); };
    constexpr std::string_view strength = "Bonuses/Panel/List/Strength/";

    // A new player has earned none of the strength perks, which are listed for levels 2, 6 and 10.
    m_picker->OpenPopup();
    EXPECT_TRUE(shown(std::string(strength) + "Lock"));
    EXPECT_EQ(text(std::string(strength) + "Name"), Vorlan::Localisation::Translate("PVP_BONUS_STRENGTH"));
    EXPECT_EQ(text(std::string(strength) + "Text"), Vorlan::Localisation::Translate("PVP_BONUS_STRENGTH_LOCKED"));
    EXPECT_FALSE(shown("Bonuses/Panel/List/Knuckle/Level")) << "a relic not owned shows no level";

    // At level 3 the perk of level 2 is earned; at level 7 the perk of level 6, the third of all perks, is the one
    // named and described, and the keys' perk of level 8 is still locked. Each opening fills the panel afresh.
    ManagerCollection::Get<PlayerLevel>()->SetLevel(3, 0);
    m_picker->OpenPopup();
    EXPECT_EQ(text(std::string(strength) + "Name"),
              Vorlan::Localisation::Translate(LocalisationStrings::GetPerkName(0)));
    const std::string firstPerk = text(std::string(strength) + "Text");
    ManagerCollection::Get<PlayerLevel>()->SetLevel(7, 0);
    m_picker->OpenPopup();
    EXPECT_NE(text(std::string(strength) + "Text"), firstPerk) << "the last level reached describes the perk";
    EXPECT_FALSE(shown(std::string(strength) + "Lock"));
    EXPECT_EQ(text(std::string(strength) + "Name"),
              Vorlan::Localisation::Translate(LocalisationStrings::GetPerkName(2)));
    EXPECT_NE(text(std::string(strength) + "Text"), Vorlan::Localisation::Translate("PVP_BONUS_STRENGTH_LOCKED"));
    EXPECT_FALSE(text(std::string(strength) + "Text").empty());
    EXPECT_TRUE(shown("Bonuses/Panel/List/Keys/Lock"));
    EXPECT_EQ(text("Bonuses/Panel/List/Keys/Name"), Vorlan::Localisation::Translate("PVP_BONUS_KEYS"));

    // The keys' perk of level 8 is the fourth of all perks: its name and description are its own.
    ManagerCollection::Get<PlayerLevel>()->SetLevel(8, 0);
    m_picker->OpenPopup();
    EXPECT_FALSE(shown("Bonuses/Panel/List/Keys/Lock"));
    EXPECT_EQ(text("Bonuses/Panel/List/Keys/Name"),
              Vorlan::Localisation::Translate(LocalisationStrings::GetPerkName(3)));
    EXPECT_EQ(text("Bonuses/Panel/List/Keys/Text").find("PERK_"), std::string::npos);
}

} // namespace
} // namespace vusk::game
