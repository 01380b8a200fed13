/*
 * Fills one skill box from the game's real tables with the skills of monsters, traps, spell cards
 * and the pig, and checks which name, tag and marks it shows. The box is spawned once for each
 * test and then refilled, so every filling also has to clear what the one before left behind. The
 * last test puts a skills display on the same node and checks how it sorts each unit's skills into
 * active and passive.
 */
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/ICollectableUtils.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/monsters/MonsterSkillsDisplay.h"
#include "game/collectables/monsters/SkillDescriptionBox.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/traps/TrapManager.h"
#include "support/GameTest.h"
#include "vorlan/ui/text/SmartText.h"

#include <functional>

namespace vusk::game {
namespace {

/// The skills of a trap, a card and the pig, in the words of the game's own tables.
class SkillDisplayTest : public test::GameTest {
protected:
    // The game has to be initialised before the box is spawned and before a test asks for a
    // manager. Failures are thrown because the ASSERT macros cannot be used in a constructor.
    SkillDisplayTest() {
        m_game.Start();
        m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
        Play("spawn collectables/SkillBox");
        m_box = engine::Scenes::FindNode("SkillBox");
        if (!m_box || !m_box->GetComponent<SkillDescriptionBox>()) {
            throw std::runtime_error("no skill box");
        }
    }

    SkillDescriptionBox& Box() const { return *m_box->GetComponent<SkillDescriptionBox>(); }
    bool Shown(std::string_view path) const { return m_box->Find(path)->IsActive(); }
    std::string TextOf(std::string_view path) const {
        return m_box->Find(path)->GetComponent<Vorlan::SmartText>()->GetText();
    }

    // Not owned here: the node belongs to the scene, and the constructor has made sure that it
    // exists and carries the box.
    engine::Node* m_box = nullptr;
};

TEST_F(SkillDisplayTest, ThePigsSkillIsDescribedWithoutANameAndANamedSkillAfterItShowsItsNameAgain) {
    const auto pig = std::make_shared<DummyPet>();
    Box().SetPetSkill(*pig);
    EXPECT_FALSE(Shown("Name"));
    EXPECT_FALSE(Shown("Tag"));
    EXPECT_FALSE(Shown("Icon"));
    const std::string cheer = TextOf("Description");
    // The description must be the finished sentence: the place is named, the percentage is there,
    // and the {0} slot has been filled in.
    EXPECT_NE(cheer.find("Damp Cellars"), std::string::npos) << cheer;
    EXPECT_NE(cheer.find('%'), std::string::npos) << cheer;
    EXPECT_EQ(cheer.find("{0}"), std::string::npos) << cheer;

    const auto trap = ManagerCollection::Get<TrapManager>()->GetTrapByStringId("trap-slam");
    Box().SetTrapSkill(*trap);
    // The pet switched the name off, so a skill with a name has to switch it on again.
    EXPECT_TRUE(Shown("Name"));
    EXPECT_FALSE(Shown("Tag"));
    EXPECT_NE(TextOf("Description"), cheer);
}

// A skill the monster casts wears the active tag and its icon, one that works by itself the passive mark, and a spell
// card's spell, which the player casts, neither. Each kind is filled after one that showed the other marks.
TEST_F(SkillDisplayTest, EachKindOfSkillWearsItsOwnMarks) {
    const auto dragon = ManagerCollection::Get<CharacterManager>()->GetDefenderByStringId("epic_dragon");
    const auto trap = ManagerCollection::Get<TrapManager>()->GetTrapByStringId("trap-slam");
    const auto card = ManagerCollection::Get<SpellCardManager>()->GetSpellCardByStringId("card_war_cry");
    const auto pig = std::make_shared<DummyPet>();
    // The rows below dereference these three, so a missing table entry must stop the test here.
    ASSERT_TRUE(dragon && trap && card);
    struct Case {
        const char* kind;
        // Held as a function so that the box is filled when the loop reaches the row, not while
        // the table is being built.
        std::function<void()> fill;
        bool tag, icon, passive, name;
    };
    // The order of the rows is part of the test. The active skill turns Tag and Icon on, and the
    // spell card after it expects both off; the trap turns Passive on, and the next spell card
    // expects that off. Sorting the rows by kind would lose these checks.
    const Case cases[] = {
        {"passive", [&] { Box().SetPassiveSkill(*dragon); }, false, false, true, true},
        {"spell card", [&] { Box().SetSpellSkill(*card); }, false, false, false, true},
        {"active", [&] { Box().SetActiveSkill(*dragon); }, true, true, false, true},
        {"spell card after active", [&] { Box().SetSpellSkill(*card); }, false, false, false, true},
        {"trap", [&] { Box().SetTrapSkill(*trap); }, false, false, true, true},
        {"spell card again", [&] { Box().SetSpellSkill(*card); }, false, false, false, true},
        {"pet", [&] { Box().SetPetSkill(*pig); }, false, false, true, false},
    };
    for (const Case& each : cases) {
        each.fill();
        EXPECT_EQ(Shown("Tag"), each.tag) << each.kind;
        EXPECT_EQ(Shown("Icon"), each.icon) << each.kind;
        EXPECT_EQ(Shown("Passive"), each.passive) << each.kind;
        EXPECT_EQ(Shown("Name"), each.name) << each.kind;
    }
}

TEST_F(SkillDisplayTest, EachKindOfUnitTakesTheBoxesOfItsOwnSkillsAndDropsTheUnitBefore) {
    // The display is added bare, with no boxes assigned to it here, so the test reads only the
    // types it works out.
    auto& display = m_box->AddComponent<MonsterSkillsDisplay>();
    using Kind = MonsterSkillsDisplay::SkillType;
    const auto trap = ManagerCollection::Get<TrapManager>()->GetTrapByStringId("trap-slam");
    const auto card = ManagerCollection::Get<SpellCardManager>()->GetSpellCardByStringId("card_war_cry");
    const auto dragon = ManagerCollection::Get<CharacterManager>()->GetDefenderByStringId("epic_dragon");
    ASSERT_TRUE(trap && card && dragon);

    display.SetDefender(dragon);
    EXPECT_EQ(display.Field1Type(), Kind::Passive);
    EXPECT_EQ(display.Field2Type(), Kind::Active);
    // The dragon filled both fields and the pet has one skill, so the second must be emptied and
    // not merely left as it was.
    display.SetPet(std::make_shared<DummyPet>());
    EXPECT_EQ(display.Field1Type(), Kind::Active) << "a pet's spell counts as active";
    EXPECT_FALSE(display.HasSpell2()) << "the monster's second skill went with it";
    display.SetTrap(trap);
    EXPECT_EQ(display.Field1Type(), Kind::Passive);
    EXPECT_FALSE(display.HasSpell2());
    display.SetSpellCard(card);
    // The type is separate from the marks on the box: a spell card counts as passive here,
    // although its box wears no passive mark in the test above.
    EXPECT_EQ(display.Field1Type(), Kind::Passive);
    // The dragon comes round a second time to show that its two skills return after units with
    // only one.
    display.SetDefender(dragon);
    EXPECT_EQ(display.Field2Type(), Kind::Active) << "after a pet, the monster's own skills";
}

} // namespace
} // namespace vusk::game
