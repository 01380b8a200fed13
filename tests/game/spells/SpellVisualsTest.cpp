/*
 * Tests the looks that spells show: which rows and triggers make copies, where the copies are
 * placed, how long they stay and when the manager forgets them. The fixture writes small
 * templates, puts a stage node in place of the dungeon view and spawns the manager. Tests then set
 * a table, call SpawnSpellVisuals with an effect made by hand or cast a real spell, let frames
 * run, and count the copies still alive under the stage. Copies end inside those frames, so a
 * count taken too early still includes the ones on their way out.
 */
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/spells/SpellTest.h"
#include "game/spells/visuals/FloorSpellLocation.h"
#include "game/spells/visuals/SpellVisualKinds.h"
#include "game/spells/visuals/SpellVisualStage.h"
#include "game/spells/visuals/SpellVisualsManager.h"

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

using test::FakeTarget;

/// A relic or a perk: it casts from nowhere.
class FakeRelic final : public NonCharacterCaster {};

/// Visuals from a table written in the test, placed on a stage of its own in place of the dungeon view: every copy
/// hangs under `m_stage`, whatever room it is on.
class SpellVisualsTest : public test::SpellTest {
protected:
    SpellVisualsTest() {
        // A one-shot look that ends when its clip does, and loops that run until they are ended.
        Write("templates/test/Puff.yaml",
              "SimpleSpellVisual: {animator: Look, animatorTrigger: Play}\n"
              "children:\n"
              "  Look:\n"
              "    Animator:\n"
              "      controller:\n"
              "        parameters: {Play: trigger}\n"
              "        states:\n"
              "          Wait: {on: {Play: Puff}}\n"
              "          Puff: {length: 0.5, tracks: {.: {scale: [1, 2]}}, behaviours: [SpellAnimationComplete],\n"
              "                  next: Wait}\n");
        // Spin is a bool and not a trigger, so the loop goes on while it is set and falls back to
        // Off once it is cleared.
        Write("templates/test/Stars.yaml",
              "LoopingSpellVisual: {animator: Look, animatorTrigger: Spin}\n"
              "children:\n"
              "  Look:\n"
              "    Animator:\n"
              "      controller:\n"
              "        parameters: {Spin: bool}\n"
              "        states:\n"
              "          Off: {on: {Spin: Spin}}\n"
              "          Spin: {length: 1, loop: true, tracks: {.: {rotation: [0, 360]}}, on: {not Spin: Off}}\n");
        // Its way out never ends by itself, so only the time-out takes it away.
        Write("templates/test/Bubble.yaml",
              "DamageTriggerLoopingSpellVisual: {animator: Look, inAnimatorTrigger: In, outAnimatorTrigger: Out,\n"
              "  damageReceivedTrigger: Hit, damageType: Spell}\n"
              "children:\n"
              "  Look:\n"
              "    Animator:\n"
              "      controller:\n"
              "        parameters: {In: trigger, Out: trigger, Hit: trigger}\n"
              "        any: {Hit: Hit}\n"
              "        states:\n"
              "          Off: {on: {In: Shield}}\n"
              "          Shield: {length: 1, loop: true, tracks: {.: {scale: [1, 1.1]}}, on: {Out: Burst}}\n"
              "          Hit: {length: 0.2, tracks: {.: {scale: [1.3, 1]}}, next: Shield}\n"
              "          Burst: {length: 60, tracks: {.: {scale: [1, 0]}}, behaviours: [SpellAnimationComplete]}\n");
        m_stage = &Spawn("{}");
        // Position times 100 becomes the x coordinate, so a test can read off where a copy was
        // placed: 0.25 gives 25. Location and room are ignored.
        SpellVisualStage::Replace(
            [this](int, float position, bool) { return SpellVisualAnchor{m_stage, {position * 100, 0, 0}}; });
        m_visuals = Spawn("{SpellVisualsManager: {}}").GetComponent<SpellVisualsManager>();
        // The row "plain" belongs to no spell here; Effect pairs it with "zap" by hand.
        Rows("[{spellId: zap, trigger: Castable, chance: 1, cooldownSeconds: 1, target: Self, spellEffectId1: hit}]",
             "[{spellEffectId: hit, nuke: 1, attackDamageMultiplier: 1},"
             " {spellEffectId: plain, attackDamageMultiplier: 1}]");
    }

    // The stage function outlives the fixture and holds its `this` pointer, so it has to be taken
    // back before the fixture goes.
    ~SpellVisualsTest() override { SpellVisualStage::Replace({}); }

    // Swaps in a new table of looks. It does not call Check on the rows, so a test may use one
    // that Check would refuse.
    void Table(std::string_view rows) {
        auto table = std::make_shared<SpellVisualCollection>();
        table->ReadRows("visuals", engine::ContentValue::Parse(rows, "visuals"));
        m_visuals->SetVisuals(table);
    }

    /// An application of the effect row `effectId` of the spell "zap".
    OngoingEffect Effect(ISpellCaster& caster, std::string_view effectId, std::uint64_t id = 0) {
        // The cast comes from room 2 of location 0. Tests of a running effect pass an Id of their
        // own, by which its copies can be found and ended; single blows leave it at 0.
        OngoingEffect effect;
        effect.Id = id;
        effect.Caster = &caster;
        effect.CastEnvironmentIndex = 0;
        effect.CastRoomIndex = 2;
        effect.Definition = m_tables->spellEffects->GetDefinitionByStringId(effectId);
        // Set for every effect row, so that the look of the spell can stand in when the effect has
        // none.
        effect.SpellDefinition = m_tables->spells->GetDefinitionByStringId("zap");
        return effect;
    }

    std::vector<SpellVisual*> Shown() const {
        std::vector<SpellVisual*> shown;
        for (engine::Node* child : m_stage->Children()) {
            // A destroyed node stays among the children until its destruction is carried out, so
            // copies waiting for that are left out.
            if (auto* visual = child->GetComponent<SpellVisual>(); visual && !child->IsDestroyPending()) {
                shown.push_back(visual);
            }
        }
        return shown;
    }

    engine::Node* m_stage = nullptr;
    engine::Ref<SpellVisualsManager> m_visuals;
};

TEST_F(SpellVisualsTest, TemplatesPlaceCopiesOnTheRoomsTheyName) {
    struct Case {
        const char* target;
        bool ui;
        int castRoom;
        std::vector<std::pair<int, int>> rooms; // (location, room)
    };
    const std::vector<std::pair<int, int>> tenRooms = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4},
                                                       {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}};
    // Room -1 stands for the top floor. Looks in the dungeon can be placed there, but looks in the
    // interface cannot, hence separate lists for the two.
    auto withTopFloor = tenRooms;
    withTopFloor.insert(withTopFloor.begin(), {0, -1});
    auto everywhereUi = tenRooms;
    // With 13 rooms in all and ten to a location, the second location has three: 0, 1 and 2.
    everywhereUi.insert(everywhereUi.end(), {{1, 0}, {1, 1}, {1, 2}});
    auto everywhere = withTopFloor;
    everywhere.insert(everywhere.end(), {{1, -1}, {1, 0}, {1, 1}, {1, 2}});
    // Order counts here too: the cast room comes before its neighbours, and the top floor before
    // the rooms of its location.
    const std::vector<Case> cases = {
        {"Room", false, 2, {{0, 2}}},
        {"AdjacentBoth", false, 2, {{0, 2}, {0, 1}, {0, 3}}},
        {"AdjacentAbove", false, 9, {{0, 9}}},
        {"AdjacentBelow", true, 0, {{0, 0}}},
        {"RoomBelow", false, 0, {{0, -1}}}, // the top floor stands above the first room
        {"RoomBelow", true, 0, {}},
        {"RoomAbove", false, 9, {}},
        {"AllRooms", false, 2, withTopFloor},
        {"AllRooms", true, 2, tenRooms},
        {"AllVusksAllRooms", true, 2, everywhereUi},
        {"AllVusksAllRooms", false, 2, everywhere},
    };
    FakeTarget caster;
    for (const Case& c : cases) {
        auto data = engine::ReadValue<SpellVisualTemplateData>(
            engine::ContentValue::Parse(std::string("{template: test/Puff, trigger: ApplyEffect_Once, target: ") +
                                            c.target + ", ui: " + (c.ui ? "true" : "false") + "}",
                                        "case"));
        OngoingEffect effect = Effect(caster, "hit");
        // Replaces the room 2 that Effect fills in, so that the cases can cast from the first and
        // the last room.
        effect.CastRoomIndex = c.castRoom;
        std::vector<std::pair<int, int>> placed;
        // The numbers are ten rooms to a location, two locations and 13 rooms in all. No target is
        // passed, since these templates are placed by room.
        for (const ISpellLocation* location : SpellVisualsManager::CollectLocations(data, effect, nullptr, 10, 2, 13)) {
            placed.emplace_back(location->EnvironmentIndex(), location->RoomIndex());
        }
        EXPECT_EQ(placed, c.rooms) << c.target << (c.ui ? " in the interface" : " in the dungeon");
    }
}

TEST_F(SpellVisualsTest, AnEffectWithoutItsOwnLookShowsItsSpellsAndRelicsShowNothing) {
    Table("[{id: zap, templates: [{template: test/Puff, trigger: Nuke, castSound: None}]}]");
    FakeTarget caster;
    FakeTarget target(Teams::Enemy, 0, 1, 0.25F);
    m_visuals->SpawnSpellVisuals(Effect(caster, "hit"), &target, SpellVisualTriggers::Nuke, "42");
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1U) << "the effect row has no visuals, so the spell row's are shown";
    EXPECT_EQ(shown[0]->Target(), &target);
    // The target stands at 0.25 of its room, which the test stage turns into 25.
    EXPECT_EQ(shown[0]->GetNode().LocalPosition().x, 25);

    m_visuals->SpawnSpellVisuals(Effect(caster, "hit"), &target, SpellVisualTriggers::Heal, "");
    m_visuals->SpawnSpellVisuals(Effect(caster, "hit"), nullptr, SpellVisualTriggers::Nuke, "");
    FakeRelic relic;
    m_visuals->SpawnSpellVisuals(Effect(relic, "hit"), &target, SpellVisualTriggers::Nuke, "");
    EXPECT_EQ(Shown().size(), 1U) << "another trigger, no target, or a relic as caster: nothing more";
}

TEST_F(SpellVisualsTest, RepeatedSpawnsMakeOneCopyWhileItLivesAndAFreshOneAfterwards) {
    Table("[{id: hit, templates: [{template: test/Puff, trigger: Nuke},"
          "                       {template: test/Stars, trigger: Nuke, allowMultiplePerCaster: false}]},"
          " {id: plain, templates: [{template: test/Puff, trigger: ApplyEffect_Once, target: Room}]}]");
    FakeTarget caster;
    FakeTarget target(Teams::Enemy);
    // The puff may appear once per blow, while allowMultiplePerCaster: false holds the stars to
    // one ring: 3 + 1 = 4.
    for (int blow = 0; blow < 3; ++blow) {
        m_visuals->SpawnSpellVisuals(Effect(caster, "hit"), &target, SpellVisualTriggers::Nuke, "");
    }
    EXPECT_EQ(Shown().size(), 4U) << "three puffs and one ring of stars";

    // The stars end; the caster's list still holds the puffs. A gone copy must not keep the next one away.
    RunFor(1);
    // A puff ends with its clip of 0.5 seconds; the stars loop until they are told to end.
    ASSERT_EQ(Shown().size(), 1U) << "the puffs have played out";
    m_visuals->EndVisualsForCaster(caster);
    RunFor(0.2);
    ASSERT_TRUE(Shown().empty());
    // Two blows after the stars have ended give two puffs and one new ring, of which the ring
    // alone is left a second later.
    m_visuals->SpawnSpellVisuals(Effect(caster, "hit"), &target, SpellVisualTriggers::Nuke, "");
    m_visuals->SpawnSpellVisuals(Effect(caster, "hit"), &target, SpellVisualTriggers::Nuke, "");
    RunFor(1);
    ASSERT_EQ(Shown().size(), 1U);
    // Killed directly and not through the manager, so the next spawn must find out by itself that
    // the ring has gone.
    Shown()[0]->Kill();
    RunFor(0.2);
    // Brings one puff and one ring, since the old ring no longer stands in the way.
    m_visuals->SpawnSpellVisuals(Effect(caster, "hit"), &target, SpellVisualTriggers::Nuke, "");
    EXPECT_EQ(Shown().size(), 2U) << "the stars come back once the last ring has gone";

    // A running effect applies itself on every frame; its once-only look shows once.
    const OngoingEffect running = Effect(caster, "plain", 7);
    // Each pass repeats the same effect Id, which makes it one running effect and not five. The
    // third copy is its single puff; the puff and the ring from above are still showing, because
    // five frames are shorter than the puff's clip.
    for (int frame = 0; frame < 5; ++frame) {
        m_visuals->SpawnSpellVisuals(running, nullptr, SpellVisualTriggers::ApplyEffect_Once, "");
        Frames(1);
    }
    EXPECT_EQ(Shown().size(), 3U);
}

TEST_F(SpellVisualsTest, ALastingEffectThatFindsNobodyShowsItsLookOnlyWhenItBegins) {
    // A tap names nobody for the effect to follow, on any frame of it.
    Rows("[{spellId: gaze, trigger: OnTap, chance: 1, cooldownSeconds: 100, target: Trigger, spellEffectId1: stare}]",
         "[{spellEffectId: stare, durationSeconds: 2, movementSpeedMultiplier: -0.5}]");
    // ApplyEffect with a room as target is a pair that Check refuses, because it could add a copy
    // on every frame. It is used here to show that the manager holds it to one.
    Table("[{id: stare, templates: [{template: test/Puff, trigger: ApplyEffect, target: Room}]}]");
    FakeTarget caster;
    auto spell = Make(caster, "gaze");
    spell->OnTap();
    ASSERT_TRUE(spell->HasOngoingEffects());
    ASSERT_EQ(Shown().size(), 1U);
    // Ten steps make 1 second of the effect's 2, so it is still running. Step moves the spell but
    // plays no frames of the scene, so the first puff stays and a second copy would raise the
    // count.
    for (int frame = 0; frame < 10; ++frame) {
        Step(*spell, 0.1);
    }
    ASSERT_TRUE(spell->HasOngoingEffects()) << "the effect still runs";
    EXPECT_EQ(Shown().size(), 1U);
}

TEST_F(SpellVisualsTest, EndedVisualsPlayOutAndTheListsEmpty) {
    Table("[{id: plain, templates: [{template: test/Stars, trigger: ApplyEffect},"
          "                         {template: test/Bubble, trigger: ApplyEffect}]}]");
    FakeTarget caster;
    FakeTarget first(Teams::Enemy);
    FakeTarget second(Teams::Enemy);
    const OngoingEffect effect = Effect(caster, "plain", 9);
    m_visuals->SpawnSpellVisuals(effect, &first, SpellVisualTriggers::ApplyEffect, "");
    m_visuals->SpawnSpellVisuals(effect, &second, SpellVisualTriggers::ApplyEffect, "");
    Frames(3);
    // Two looks on each of two units.
    ASSERT_EQ(Shown().size(), 4U);

    // Ends the looks on one unit while the same effect goes on for the other, so both the effect
    // and the unit have to match.
    m_visuals->EndVisualsForTarget(effect, second);
    Frames(3);
    EXPECT_EQ(Shown().size(), 3U) << "the looping stars go at once, the bubble waits for its way out";
    // The bubble's way out lasts 60 seconds in its template, so its absence now is the work of the
    // time-out.
    RunFor(SpellVisual::KILL_TIMEOUT_SECONDS + 0.1);
    ASSERT_EQ(Shown().size(), 2U) << "a way out that never ends is cut off by the time-out";
    for (SpellVisual* visual : Shown()) {
        EXPECT_EQ(visual->Target(), &first);
    }

    m_visuals->End(effect.Id);
    // The manager forgets the effect at once, although the bubble is still playing its way out;
    // the copies leave by themselves afterwards.
    EXPECT_EQ(m_visuals->TrackedKeyCount(), 0);
    RunFor(SpellVisual::KILL_TIMEOUT_SECONDS + 0.1);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SpellVisualsTest, ABubbleAnswersOnlyTheBlowsOfItsKind) {
    Table("[{id: plain, templates: [{template: test/Bubble, trigger: ApplyEffect}]}]");
    FakeTarget caster;
    FakeTarget target(Teams::Enemy);
    m_visuals->SpawnSpellVisuals(Effect(caster, "plain", 3), &target, SpellVisualTriggers::ApplyEffect, "");
    // A few frames let the In trigger take the animator from Off to Shield before any blow lands.
    Frames(3);
    ASSERT_EQ(Shown().size(), 1U);
    // The animator sits on the child node named in the template and not on the copy's root.
    const auto* animator = Shown()[0]->GetNode().Find("Look")->GetComponent<engine::Animator>();
    ASSERT_EQ(animator->CurrentState().name, "Shield");
    target.Damage(DamageInfo(1, DamageType::Defender));
    Frames(1);
    EXPECT_EQ(animator->CurrentState().name, "Shield") << "a monster's blow is not a spell";
    target.Damage(DamageInfo(1, DamageType::Spell));
    Frames(1);
    EXPECT_EQ(animator->CurrentState().name, "Hit");

    // The health is set without a blow, so the bubble has to notice the death by itself. Half a
    // second lets the 0.2 seconds of Hit run out and return to Shield, the state from which Out
    // leads to Burst.
    target.health = 0;
    RunFor(0.5);
    EXPECT_EQ(animator->CurrentState().name, "Burst") << "it bursts when its unit dies";
}

TEST_F(SpellVisualsTest, RowsThatWouldPileUpCopiesAreRefused) {
    // ApplyEffect is accepted without a target setting but refused with a room or the caster; the
    // room is fine once the trigger is ApplyEffect_Once. A template without a trigger is refused
    // as well.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"{id: a, templates: [{template: test/Puff, trigger: ApplyEffect}]}", true},
        {"{id: a, templates: [{template: test/Puff, trigger: ApplyEffect_Once, target: Room}]}", true},
        {"{id: a, templates: [{template: test/Puff, trigger: ApplyEffect, target: Room}]}", false},
        {"{id: a, templates: [{template: test/Puff, trigger: ApplyEffect, target: Caster}]}", false},
        {"{id: a, templates: [{template: test/Puff}]}", false},
        {"{id: a, templates: [{template: test/Puff, trigger: GoldSpeedBoost, target: Room}]}", false},
    };
    for (const auto& [row, accepted] : cases) {
        SpellVisualCollection table;
        // Reading stays outside the try block, so a row that cannot be read fails the test instead
        // of passing for a refusal.
        table.ReadRows("visuals", engine::ContentValue::Parse("[" + row + "]", "visuals"));
        bool refused = false;
        try {
            table.GetDefinitionByIndex(0)->Check();
        } catch (const engine::ContentError&) {
            refused = true;
        }
        EXPECT_EQ(refused, !accepted) << row;
    }
}

TEST_F(SpellVisualsTest, IconsComeFromTheTable) {
    Table("[{id: zap, spellIcon: ui/icons/bolt}, {id: bare}]");
    EXPECT_TRUE(m_visuals->GetSpellIcon("zap"));
    // A row without an icon and an id without a row give the same empty result, so callers need
    // one check for both.
    EXPECT_FALSE(m_visuals->GetSpellIcon("bare"));
    EXPECT_FALSE(m_visuals->GetSpellIcon("nothing"));
}

} // namespace
} // namespace vusk::game
