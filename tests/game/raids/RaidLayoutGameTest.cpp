/*
 * Plays a real audit on three screen sizes and measures where things land on the screen. A script
 * buys rooms, posts a troll and sets a trap through the interface, then waits for the first hero.
 * After that the test samples the fight at intervals, comparing the boxes of the fighters and the
 * rectangles of their health bars in the same pixel space.
 */
#include "desktop/ScreenSize.h"
#include "engine/canvas/ScreenReader.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/sprites/CharacterVisualComponents.h"
#include "game/raids/EnvironmentRaid.h"
#include "game/raids/EnvironmentRaidManager.h"
#include "game/raids/RaidAttacker.h"
#include "game/raids/RaidDefender.h"
#include "game/raids/Raider.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "programs/drive/Targets.h"
#include "support/DungeonScripts.h"
#include "support/GameTest.h"

#include <optional>

namespace vusk::game {
namespace {

/// What an audit looks like in the first room, with a troll on duty and a trap set, on each shape of screen.
class RaidLayoutGameTest : public test::GameTest, public testing::WithParamInterface<const char*> {
protected:
    // The parsed size is dereferenced at once, so each parameter has to be a valid size such as
    // 540x960.
    RaidLayoutGameTest() : GameTest(*desktop::ScreenSize::Parse(GetParam())) {}

    /// Where a fighter's box lies on the screen, in pixels from the bottom left.
    static std::optional<engine::Rect> ScreenBoxOf(const RaidCharacter& view) {
        // A fighter without visuals or bounds has no box yet. The result is then empty, and
        // callers must test it before use.
        const CharacterVisualComponents* visual = view.VisualComponents();
        if (!visual || !visual->Bounds()) {
            return std::nullopt;
        }
        const CharacterBox box = visual->Bounds()->GetBounds();
        const engine::Camera& camera = *Cameras::Instance()->EnvironmentCamera();
        const engine::Vec2 low = camera.WorldToScreen(box.min);
        // The far corner takes its depth from box.min, so both corners are projected at the same z
        // and the rectangle outlines one flat face of the box.
        const engine::Vec2 high = camera.WorldToScreen({box.max.x, box.max.y, box.min.z});
        // Sorting the projected corners keeps min at or below max on both axes, which the size and
        // overlap checks rely on, whichever way the projection turns the box.
        return engine::Rect{{std::min(low.x, high.x), std::min(low.y, high.y)},
                            {std::max(low.x, high.x), std::max(low.y, high.y)}};
    }
};

TEST_P(RaidLayoutGameTest, EveryFighterBarAndButtonOfTheFightBelongsVisiblyToItsOwner) {
    // The order matters: the gold pays for the rooms, and the trap must be won before it can be
    // picked in the selection panel. The script ends once the first raider's node exists, so the
    // fight is sampled from its beginning.
    Play("wait-ready\nwait-gone AppStart/Loading/Back\ngive SoftCurrency 1e9\nadopt rare_troll\n"
         "win-trap trap-spikes 3\n" +
         test::scripts::BUY_FOUR_ROOMS + test::scripts::GUARD_FIRST_ROOM +
         "tap Room_0/2D/RoomPurchased/DefenderStatus/Content/Portrait\n"
         "wait-for DefenderSelect/Panel/Buttons/Done\nwait 1\n"
         "tap DefenderSelect/Panel/Tabs/Tabs/Traps\nwait 1\n"
         "tap DefenderSelect/Panel/Traps/Viewport/Content/Trap0\n"
         "wait-for CollectableInfo/Panel/Trap/Actions/Assign\ntap CollectableInfo/Panel/Trap/Actions/Assign\n"
         "wait-gone CollectableInfo/Panel\ntap DefenderSelect/Panel/Buttons/Done\nwait-gone DefenderSelect/Panel\n"
         "wait-for Room_0/Attackers/Raider0 150");
    EnvironmentRaid* location = EnvironmentManager::EnvironmentRaidManager()->GetEnvironmentRaid(0);
    ASSERT_NE(location, nullptr);
    const RaidDefender* troll = location->DefenderViewAt(0);
    ASSERT_NE(troll, nullptr);

    // The recharge of the trap, which shows when it runs low, hangs clear of the troll.
    engine::Node* hidden = drive::FindOne("Room_0/2D/RoomPurchased/DefenderStatus/Content").Find("Trap");
    ASSERT_NE(hidden, nullptr);
    engine::Node& recharge = *hidden;
    // The panel is switched on by hand rather than by running the trap low. The short wait lets
    // frames pass before it is measured, and it is hidden again afterwards so that it does not
    // stay up through the fight.
    recharge.SetActive(true);
    Play("wait 0.1");
    const std::optional<engine::Rect> panel = engine::ScreenRectOf(recharge);
    const std::optional<engine::Rect> monster = ScreenBoxOf(*troll);
    ASSERT_TRUE(panel && monster);
    EXPECT_FALSE(panel->Overlaps(*monster)) << "the trap's recharge over the troll";
    recharge.SetActive(false);

    int fighting = 0;
    int barsSeen = 0;
    // Eighty samples a quarter of a second apart cover twenty seconds of the fight.
    for (int step = 0; step < 80; ++step) {
        Play("wait 0.25");
        // A hero that has reached its place to strike from stands beside the troll, not in front of it.
        for (const RaidAttacker* hero : EnvironmentManager::EnvironmentRaidManager()->AttackerViews()) {
            const Raider* raider = hero->ShownRaider();
            const std::optional<engine::Rect> box = ScreenBoxOf(*hero);
            const std::optional<engine::Rect> defender = ScreenBoxOf(*troll);
            // Heroes still walking or lacking a box are skipped, as the rule on position holds
            // only for those already striking.
            if (!raider || raider->CurrentState() != Raider::State::Attacking || !box || !defender) {
                continue;
            }
            ++fighting;
            // The hero's right edge may reach into the first quarter of the troll's width. With a
            // troll from x 200 to 300, the edge has to stay below 225.
            EXPECT_LT(box->max.x, defender->min.x + 0.25F * defender->Size().x)
                << "a hero in front of the troll at " << step;
        }
        // No bar lies over another, so that each reads as its own fighter's.
        std::vector<engine::Rect> bars;
        // Both kinds of bar go into one list, so a hero's bar is also compared with the defender's
        // and not just with other heroes'.
        for (const char* kind : {"RoomUI/RaiderUI/RaiderHealth", "RoomUI/RaiderUI/DefenderHealth"}) {
            for (const engine::Node* bar : drive::FindShown(kind)) {
                if (const std::optional<engine::Rect> area = engine::ScreenRectOf(*bar)) {
                    bars.push_back(*area);
                }
            }
        }
        barsSeen += static_cast<int>(bars.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a bar with itself.
            for (std::size_t j = i + 1; j < bars.size(); ++j) {
                EXPECT_FALSE(bars[i].Overlaps(bars[j])) << "two health bars over one another at " << step;
            }
        }
    }
    // The checks in the loop pass trivially when nobody fights or no bar shows, so these two
    // counters prove that there was something to check.
    EXPECT_GT(fighting, 0) << "heroes came to blows";
    EXPECT_GT(barsSeen, 0) << "someone was hurt";
}

// The character at index 3 is replaced, turning 540x960 into 540by960. This relies on widths of
// three digits.
INSTANTIATE_TEST_SUITE_P(Screens, RaidLayoutGameTest, testing::Values("540x960", "480x1040", "768x1024"),
                         [](const auto& info) { return std::string(info.param).replace(3, 1, "by"); });

} // namespace
} // namespace vusk::game
