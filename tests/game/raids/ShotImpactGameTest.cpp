#include "engine/scene/Node.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/raids/EnvironmentRaid.h"
#include "game/raids/EnvironmentRaidManager.h"
#include "game/raids/Projectile.h"
#include "game/raids/RaidCharacter.h"
#include "game/raids/RaidManager.h"
#include "support/DungeonScripts.h"
#include "support/GameTest.h"

#include <optional>

namespace vusk::game {
namespace {

/// Shots in the whole game, with the dungeon drawn.
class ShotImpactGameTest : public test::GameTest {};

// A mushroom on duty in the first room shoots at the heroes coming in: each spore bursts on the hero it hit, at his
// height and depth, not where its flight ended short of him.
TEST_F(ShotImpactGameTest, AShotBurstsOnTheHeroItHit) {
    Play("wait-ready\n"
         "wait-gone AppStart/Loading/Back\n"
         "give SoftCurrency 1e9\n"
         "adopt common_mushroom\n" +
         test::scripts::BUY_FOUR_ROOMS + test::scripts::GUARD_FIRST_ROOM + "wait 1");
    // The location's view makes the burst as the shot lands; it stands under the attacker anchor its target walks
    // under, so the two are compared there, at that moment.
    struct Landing {
        engine::Vec3 burst;
        engine::Vec3 hero;
    };
    std::optional<Landing> landing;
    const auto raids = ManagerCollection::Get<RaidManager>();
    raids->OnProjectileImpactAdded.Add(this, [&landing](Projectile& shot, engine::Vec3 /*where*/) {
        engine::Node* anchor = EnvironmentRaidManager::AttackerAnchor(shot.EnvironmentIndex(), shot.RoomIndex());
        const engine::Node* burst = anchor ? anchor->Find("Impact" + std::to_string(shot.ProjectileIndex())) : nullptr;
        const EnvironmentRaid* location =
            EnvironmentManager::EnvironmentRaidManager()->GetEnvironmentRaid(shot.EnvironmentIndex());
        const RaidCharacter* hero = location ? location->GetRaider(shot.Target().get()) : nullptr;
        if (!landing && burst && hero && hero->GetNode().Parent() == anchor) {
            landing = Landing{burst->LocalPosition(), hero->GetNode().LocalPosition()};
        }
    });
    Play("wait-for Room_0/Attackers/Impact0 150");
    raids->OnProjectileImpactAdded.RemoveAll(this);
    ASSERT_TRUE(landing.has_value());
    EXPECT_FLOAT_EQ(landing->burst.x, landing->hero.x);
    EXPECT_FLOAT_EQ(landing->burst.y, landing->hero.y + EnvironmentRaidManager::SHOT_HEIGHT);
    EXPECT_FLOAT_EQ(landing->burst.z, landing->hero.z);
}

} // namespace
} // namespace vusk::game
