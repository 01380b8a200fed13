/*
 * Builds fighter figures from the game's templates and data tables and checks what the fight
 * relies on: parts, texts, animation states, bounds, sorting and shader values. The animation
 * tests get their figure from the fixture, which hangs a counting component on it, then ask its
 * CharacterAnimator for states and let game time run between the checks. Time matters there:
 * requests and clip events take effect as frames run, so moving a wait changes what is counted.
 * The later tests spawn small nodes from inline text instead, with numbers chosen so that each
 * result can be worked out by hand.
 */
#include "engine/animation/Animator.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/dungeon/sprites/CharacterVisualComponents.h"
#include "game/dungeon/sprites/FakeRimSprite.h"
#include "game/dungeon/sprites/HitFlashShaderController.h"
#include "game/dungeon/sprites/SpriteOffsetter.h"
#include "game/dungeon/sprites/SpriteSkew.h"
#include "game/economy/ProgressionTest.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "game/raids/visuals/CharacterLocators.h"
#include "vorlan/localisation/Localisation.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

/// Counts the events that a figure's clips send to its animator's node.
class ClipWitness final : public engine::Component {
public:
    // Binds the event names in the clips to the counters. The names must match the clips' own
    // spelling, or a blow or a death goes uncounted.
    static void Describe(engine::Type<ClipWitness>& type) {
        type.Action("DealDamage", &ClipWitness::Blow).Action("Death", &ClipWitness::Fall);
    }

    int blows = 0;
    int deaths = 0;
    // Unlike the other two, this is raised by the animator's AttackCompleted event and not by a
    // clip event, so it also counts an attack that is cut short by a restart.
    int attacksEnded = 0;

private:
    void Blow() { ++blows; }
    void Fall() { ++deaths; }
};

class FigureTest : public ProgressionTest {
protected:
    FigureTest() {
        // The witness type is registered before Boot, and so before a figure can be given one.
        m_engine->Types().Add<ClipWitness>();
        Boot();
    }

    /// A figure from the game's own templates, watched.
    engine::Node& Figure(std::string_view name) {
        engine::Node& figure = engine::Instantiate(engine::LoadTemplate(name), &Spawn("name: View"));
        // The witness has to sit on Rig, because clip events go to the node that holds the
        // animator.
        m_witness = &figure.Find("Rig")->AddComponent<ClipWitness>();
        // The handler reads m_witness when it fires, not when it is added. A second figure in one
        // test would take over the pointer, and the first figure's finished attacks would then be
        // counted on the second's witness.
        Grip(figure).AttackCompleted.Add(m_witness, [this] { ++m_witness->attacksEnded; });
        RunFor(0.1);
        return figure;
    }

    // Dereferenced unchecked: the CharacterAnimator must stand on the figure's root node, not on a
    // child.
    static CharacterAnimator& Grip(engine::Node& figure) { return *figure.GetComponent<CharacterAnimator>(); }
    static engine::Animator& Clips(engine::Node& figure) { return *Grip(figure).Animator(); }

    int Blows() const { return m_witness->blows; }

    // Null until Figure has run, so Blows and the direct reads of the counters are valid only
    // after it.
    ClipWitness* m_witness = nullptr;
};

// Walks each row of the visual table, so a newly added fighter is covered without touching the
// test. The asserts stop at a part whose absence would make the next line dereference null, while
// the expectations let the remaining checks go on.
TEST_F(FigureTest, EveryFightersLookNamesAFigureThatBuildsWithItsParts) {
    ResourceDataLoader loader;
    const auto table = loader.Load<CharacterVisualDatabase>("Data/CharacterVisualDatabase");
    ASSERT_TRUE(table);
    const auto& visuals = *table;
    ASSERT_GT(visuals.Count(), 0);
    for (const auto& row : visuals) {
        SCOPED_TRACE(row->ID());
        engine::Node* original = row->Template();
        ASSERT_TRUE(original);
        engine::Node& figure = engine::Instantiate(*original, &Spawn("name: Holder"));
        const auto* parts = figure.GetComponent<CharacterVisualComponents>();
        ASSERT_TRUE(parts);
        EXPECT_TRUE(parts->Animator() && parts->Animator()->Animator());
        ASSERT_TRUE(parts->Bounds());
        // The limit lies below the shortest expected fighter, so it catches bounds left empty or
        // far too small and not small differences in height.
        EXPECT_GT(parts->Bounds()->GetHeight(), 100) << "a fighter is 130 to 210 tall";
        ASSERT_TRUE(parts->Locators());
        EXPECT_TRUE(parts->Locators()->Damage() && parts->Locators()->Projectile());
        EXPECT_TRUE(parts->SpriteOffsetter());
        EXPECT_TRUE(row->RoundPortraitSprite() && row->PortraitSprite() && row->FullSizeSprite());
        for (const char* state : {"Idle", "Walk", "Attack", "SpecialAttack", "Death", "Victory"}) {
            EXPECT_TRUE(parts->Animator()->Animator()->HasState(state)) << state;
        }
        EXPECT_TRUE(parts->Animator()->HasLayer(CharacterAnimator::RAGE_LAYER_NAME));
    }
}

// A missing text shows as its key on the cards, the info page and the spell's description.
TEST_F(FigureTest, EveryFighterHasItsTextsAndEverySpellOfTheRosterItsNameAndDescription) {
    // The texts must be loaded before HasKey is asked.
    Vorlan::Localisation::Initialise();
    ResourceDataLoader loader;
    const auto units = loader.Load<CharacterDatabase>("Data/CharacterDatabase");
    ASSERT_TRUE(units);
    // Text keys are in capitals while the ids in the tables need not be: hero_x is looked up as
    // CHARACTER_NAME_HERO_X. The lambda takes unsigned char because std::toupper is undefined for
    // negative values, which a plain char can hold.
    const auto upper = [](std::string text) {
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return text;
    };
    for (const char* language : {"English", "German"}) {
        Vorlan::Localisation::SetLanguage(language);
        for (const auto& unit : *units) {
            const std::string id = upper(unit->ID());
            EXPECT_TRUE(Vorlan::Localisation::HasKey("CHARACTER_NAME_" + id)) << language << " " << id;
            EXPECT_TRUE(Vorlan::Localisation::HasKey("CHARACTER_FLAVOUR_" + id)) << language << " " << id;
            for (const std::string* spell : {&unit->SpellID(), &unit->PassiveID()}) {
                // An empty id means that the unit has no such spell or passive, so no text is
                // asked for.
                if (!spell->empty()) {
                    EXPECT_TRUE(Vorlan::Localisation::HasKey("SPELL_NAME_" + upper(*spell)))
                        << language << " " << *spell;
                    EXPECT_TRUE(Vorlan::Localisation::HasKey("SPELL_DESC_" + upper(*spell)))
                        << language << " " << *spell;
                }
            }
        }
    }
    // The language is static and outlives this test, so it is put back for the tests that run
    // after it in the same process.
    Vorlan::Localisation::SetLanguage("English");
}

TEST_F(FigureTest, AFighterWithoutItsLookOrAShooterWithoutItsShotIsRefused) {
    // Makes a full set of tables around one unit row and one look row. Levels and unlocks stay the
    // same in each case, so only the pairing of unit and look can decide whether CheckTables
    // throws.
    const auto tables = [](const char* unit, const char* look) {
        auto built = std::make_shared<CharacterTables>();
        // The table type is taken from the pointer it will be stored in. Stripping const from it
        // gives a table that ReadRows can still fill before it is handed over.
        auto read = [](auto& table, const char* name, const std::string& rows) {
            using Table = typename std::remove_cvref_t<decltype(*table)>;
            auto made = std::make_shared<Table>();
            made->ReadRows(name, engine::ContentValue::Parse(rows, name));
            table = made;
        };
        read(built->characters, "Units", std::string("[") + unit + "]");
        read(built->levels, "Levels", "[{monsterLevel: 1}, {monsterLevel: 2}]");
        read(built->unlocks, "Unlocks", "[]");
        read(built->visuals, "Looks", std::string("[") + look + "]");
        return built;
    };
    const char* hero = "{monsterId: hero_x, attackRange: LongRanged}";
    // The accepted case: the look carries the unit's id, and the long-ranged unit has a
    // projectile. Each case below breaks one of these two conditions, so the throw can be traced
    // to it.
    EXPECT_NO_THROW(CharacterManager::CheckTables(*tables(
        hero, "{definitionId: hero_x, templateResource: figures/Witch, projectileTemplate: figures/shots/Hex}")));
    // The look belongs to hero_y, which leaves hero_x without one.
    EXPECT_ANY_THROW(
        CharacterManager::CheckTables(*tables(hero, "{definitionId: hero_y, templateResource: figures/Witch}")));
    // The ids match, but a LongRanged unit has no projectileTemplate to shoot.
    EXPECT_ANY_THROW(
        CharacterManager::CheckTables(*tables(hero, "{definitionId: hero_x, templateResource: figures/Witch}")));
}

// The waits bracket the clip: at 0.2 s after the request no blow has landed, by 0.4 s exactly one
// has, and by 0.8 s the attack is over. Retiming the GoblinGuard's attack clip can move these
// checks to the wrong side of the blow.
TEST_F(FigureTest, ABlowLandsOnItsFrameAndLeavingTheAttackFreesTheUnit) {
    engine::Node& figure = Figure("figures/GoblinGuard");
    CharacterAnimator& grip = Grip(figure);
    grip.Attack();
    RunFor(0.1);
    EXPECT_TRUE(grip.IsCurrentState("Attack"));
    grip.Idle();
    RunFor(0.1);
    EXPECT_TRUE(grip.IsCurrentState("Attack")) << "the attack ignores Idle";
    EXPECT_EQ(Blows(), 0);
    RunFor(0.2);
    EXPECT_EQ(Blows(), 1);
    EXPECT_EQ(m_witness->attacksEnded, 0);
    RunFor(0.4);
    EXPECT_FALSE(grip.IsCurrentState("Attack"));
    EXPECT_TRUE(grip.IsComplete("Attack"));
    EXPECT_EQ(m_witness->attacksEnded, 1);
    EXPECT_EQ(Blows(), 1);
}

// Rage is started first so that death has something to end. The layer's weight is read before time
// runs, which means that Death itself must clear it at once.
TEST_F(FigureTest, DeathPlaysOutOnceAndAReviveStandsUp) {
    engine::Node& figure = Figure("figures/Slime");
    CharacterAnimator& grip = Grip(figure);
    grip.RageStart();
    grip.Death();
    EXPECT_EQ(Clips(figure).LayerWeight(*Clips(figure).FindLayer("Frenzy")), 0) << "death ends the rage";
    // Long enough for the clip to play out. The figure then stays in Death until Idle is
    // requested, which here, unlike during an attack, is obeyed.
    RunFor(1.5);
    EXPECT_EQ(m_witness->deaths, 1);
    EXPECT_EQ(Clips(figure).CurrentState().name, "Death");
    grip.Idle();
    RunFor(0.2);
    EXPECT_EQ(Clips(figure).CurrentState().name, "Idle");
}

// Each request sets its own flag and must clear the one before it. Were two left set, the figure
// could go on to a state that was already withdrawn.
TEST_F(FigureTest, TheExclusiveRequestsWithdrawEachOther) {
    engine::Node& figure = Figure("figures/Bat");
    CharacterAnimator& grip = Grip(figure);
    engine::Animator& animator = Clips(figure);
    animator.SetEnabled(false); // so that the requests stay pending
    grip.Walk();
    grip.Special();
    EXPECT_FALSE(animator.GetBool("Walk"));
    EXPECT_TRUE(animator.GetBool("Special"));
    grip.Idle();
    EXPECT_FALSE(animator.GetBool("Special"));
    EXPECT_TRUE(animator.GetBool("Idle"));
    grip.Victory(false);
    EXPECT_FALSE(animator.GetBool("Idle"));
    EXPECT_TRUE(animator.GetBool("Victory"));
    grip.Retreat();
    EXPECT_TRUE(animator.GetBool("Retreat"));
}

// The stun comes after the first blow, so a second blow can only come from the attack being played
// again from its start.
TEST_F(FigureTest, AStunFreezesAndOnlyAFrozenFigureIsRestarted) {
    engine::Node& figure = Figure("figures/GoblinGuard");
    CharacterAnimator& grip = Grip(figure);
    grip.Attack();
    RunFor(0.3);
    EXPECT_EQ(Blows(), 1);
    grip.Stun();
    // Longer than a whole attack takes, so an animator that was still running would have left the
    // state and raised AttackCompleted.
    RunFor(1);
    EXPECT_TRUE(grip.IsCurrentState("Attack"));
    EXPECT_EQ(m_witness->attacksEnded, 0);
    grip.RestoreAfterStun();
    EXPECT_EQ(Clips(figure).Speed(), 1);
    RunFor(1);
    EXPECT_EQ(Blows(), 2) << "the frozen attack begins again";
    EXPECT_EQ(m_witness->attacksEnded, 2) << "once as it restarts, once as it ends";

    // Later changes of state must not replay the stunned attack, with its blow.
    grip.RestoreAfterStun();
    grip.Walk();
    RunFor(1);
    EXPECT_EQ(Blows(), 2);
    EXPECT_TRUE(grip.IsCurrentState("Walk"));
}

// The mirror negates the width: (30 + 50) * -1 = -80, while the height is 120 * 0.5 = 60. In x the
// local edges -50 and 30 land at 100 + 50 = 150 and 100 - 30 = 70, and the box still has its
// smaller value in min.
TEST_F(FigureTest, BoundsFollowThePlacementAndAMirrorFlipsTheWidth) {
    engine::Node& figure = Spawn("CharacterBounds: {boundsMin: [-50, 0], boundsMax: [30, 120]}");
    figure.SetPosition({100, 200, 3});
    figure.SetLocalScale({-1, 0.5f});
    const auto& bounds = *figure.GetComponent<CharacterBounds>();
    EXPECT_EQ(bounds.GetWidth(), -80);
    EXPECT_EQ(bounds.GetHeight(), 60);
    const CharacterBox box = bounds.GetBounds();
    EXPECT_EQ(box.min, (engine::Vec3{70, 200, 3}));
    EXPECT_EQ(box.max, (engine::Vec3{150, 260, 3}));
    // Walking right, the edge ahead is the one that the mirror put on the right.
    EXPECT_EQ(bounds.OffsetOfEdgeClosestToEnd({0, 0, 0}, {500, 0, 0}), 50);
    // Walking left, the edge ahead is at 70, which is 30 to the left of the figure's position at
    // 100.
    EXPECT_EQ(bounds.OffsetOfEdgeClosestToEnd({500, 0, 0}, {0, 0, 0}), -30);
}

// Depth is cut towards zero, turned round and multiplied by ten, then added to each part's own
// order. So z = -2.7 gives 20, and A with order 2 draws at 22; z = 3.9 gives -30, and A draws at
// -28.
TEST_F(FigureTest, SortingFollowsDepthInStepsOfTenAndTheOverride) {
    engine::Node& view = Spawn(R"(
children:
  Visual:
    children:
      Rig:
        SortingGroup: {order: 1}
        CharacterSpriteOffsetter: {}
        children: {A: {SpriteRenderer: {order: 2}}, B: {active: false, SpriteRenderer: {order: 5}}}
)");
    const auto order = [&](const char* path) {
        return view.Find(path)->GetComponent<engine::Drawable>()->SortingOrder();
    };
    view.SetPosition({0, 0, -2.7f});
    RunFor(0.05);
    EXPECT_EQ(order("Visual/Rig/A"), 22);
    EXPECT_EQ(order("Visual/Rig/B"), 25) << "hidden parts are sorted too";
    EXPECT_EQ(order("Visual/Rig"), 21);
    view.SetPosition({0, 0, 3.9f});
    RunFor(0.05);
    EXPECT_EQ(order("Visual/Rig/A"), -28);
    view.Find("Visual/Rig")->GetComponent<CharacterSpriteOffsetter>()->SetOrderOverride(2);
    // The override lifts A by two steps of ten, from -28 to -8, and does so without a frame in
    // between.
    EXPECT_EQ(order("Visual/Rig/A"), -8);
}

TEST_F(FigureTest, ShaderDriversWriteOnlyWhereTheyShould) {
    engine::Node& node = Spawn(R"(
FakeRimSprite: {targetMaterial: Additive, ambientColour: Gold, flash: 0.5}
HitFlashShaderController: {flashAmount: 1.7, rendererExceptions: [Rim]}
children:
  Plain: {SpriteRenderer: {}, SpriteSkew: {horizontal: 0.4, vertical: -0.2}}
  Rim: {SpriteRenderer: {material: Additive}}
)");
    RunFor(0.05);
    // Returns a copy of the overrides as they are at the call, so each check after a change has to
    // ask again.
    const auto overrides = [&](const char* path) {
        return node.Find(path)->GetComponent<engine::SpriteRenderer>()->Overrides();
    };
    EXPECT_FLOAT_EQ(overrides("Plain").GetFloat("_FlashAmount"), 1) << "the flash is clamped";
    EXPECT_FALSE(overrides("Rim").Has("_FlashAmount")) << "an exception is left alone";
    EXPECT_FALSE(overrides("Plain").Has("_FlashValue")) << "the rim drives only its material";
    EXPECT_FLOAT_EQ(overrides("Rim").GetFloat("_FlashValue"), 0.5f);
    EXPECT_FLOAT_EQ(overrides("Plain").GetFloat("_HorizontalSkew"), 0.4f);

    // Switching the skew off must write zeros straight away, since no frame is run here; a value
    // left behind would keep the sprite slanted.
    node.Find("Plain")->GetComponent<SpriteSkew>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(overrides("Plain").GetFloat("_HorizontalSkew"), 0);
    EXPECT_FLOAT_EQ(overrides("Plain").GetFloat("_VerticalSkew"), 0);
}

} // namespace
} // namespace vusk::game
