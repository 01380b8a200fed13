#include "engine/canvas/Image.h"
#include "engine/canvas/ScreenReader.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/dungeon/construction/RoomCollection.h"
#include "game/dungeon/views/RoomUI.h"
#include "game/dungeon/views/RoomUIPurchasedState.h"
#include "game/raids/AuditManager.h"
#include "programs/drive/Targets.h"
#include "support/GameTest.h"

#include <algorithm>

namespace vusk::game {
namespace {

/// The panel at the foot of a bought room, as the player sees it in the whole game.
class RoomPanelTest : public test::GameTest {
protected:
    static engine::Node& Panel() { return drive::FindOne("Room_0/2D/RoomPurchased/Panel"); }

    /// The backdrops of the panel that are shown, each with the share of its height that the shown texts standing on
    /// it fill. A share well below one is a band of empty backdrop.
    static std::vector<std::pair<std::string, float>> FilledShares() {
        std::vector<engine::ScreenItem> texts = engine::VisibleTexts();
        std::vector<std::pair<std::string, float>> shares;
        for (const engine::Image* image : Panel().GetComponentsInChildren<engine::Image>()) {
            const engine::Node& node = image->GetNode();
            const std::optional<engine::Rect> plate = engine::ScreenRectOf(node);
            if (!node.Name().ends_with("Plate") || !plate) {
                continue;
            }
            float low = plate->max.y;
            float high = plate->min.y;
            for (const engine::ScreenItem& text : texts) {
                if (text.node->IsWithin(Panel()) && plate->Contains(text.area.Centre())) {
                    low = std::min(low, std::max(text.area.min.y, plate->min.y));
                    high = std::max(high, std::min(text.area.max.y, plate->max.y));
                }
            }
            shares.emplace_back(node.Path(), std::max(high - low, 0.0f) / plate->Height());
        }
        return shares;
    }
};

TEST_F(RoomPanelTest, ThePanelKeepsNoEmptyBandWhileHeroesAreInTheRoom) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\ngive SoftCurrency 1e6\n"
         "tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nwait-for Room_0/2D/RoomPurchased/Upgrade/Button\nwait 1");
    for (const auto& [plate, share] : FilledShares()) {
        EXPECT_GT(share, 0.6f) << plate << " at work";
    }

    // The tutorial would open the audits by now.
    ManagerCollection::Get<GameAreaManager>()->UnlockArea(GameAreas::PvERaids);
    ASSERT_TRUE(ManagerCollection::Get<AuditManager>()->StartAuditAtEnvironment(0));
    const RoomUIPurchasedState& state = *EnvironmentManager::Rooms()->GetRoom(0)->PurchasedState();
    m_game.WaitUntil([&state] { return state.HasBeenVisitedByRaidersInCurrentRaid(); }, "heroes in the room", 120);
    m_game.Frames(2);
    Play("expect-no Room_0/2D/RoomPurchased/Panel/Cycle");
    const std::vector<std::pair<std::string, float>> shares = FilledShares();
    EXPECT_FALSE(shares.empty()) << "the name keeps its strip";
    for (const auto& [plate, share] : shares) {
        EXPECT_GT(share, 0.6f) << plate << " with heroes in the room";
    }
}

} // namespace
} // namespace vusk::game
