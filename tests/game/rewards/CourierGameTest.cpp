#include "base/Format.h"
#include "desktop/ScreenSize.h"
#include "desktop/services/LocalNetworkConnectivity.h"
#include "engine/Engine.h"
#include "engine/canvas/RectTransform.h"
#include "engine/device/IPreferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/app/App.h"
#include "game/collectables/pets/BasePet.h"
#include "game/collectables/pets/PetManager.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/EnvironmentPresent.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "game/rewards/presents/PresentFactory.h"
#include "game/rewards/presents/PresentManager.h"
#include "game/spells/ISpell.h"
#include "programs/drive/Targets.h"
#include "support/GameTest.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

/// Couriers in the whole game, played by taps where a player would tap.
class CourierGameTest : public test::GameTest {
protected:
    CourierGameTest() = default;
    explicit CourierGameTest(desktop::ScreenSize screen) : GameTest(screen) {}

    void SetUp() override { Boot(); }

    void Boot() { Play("wait-ready\nwait-gone AppStart/Loading/Back"); }

    static PresentManager& Presents() { return *App::Get<PresentManager>(); }
    static const std::vector<std::shared_ptr<ISpell>>& Spells() { return Presents().SpellController().ActiveSpells(); }
    static double TimeLeft() { return Spells().empty() ? 0 : Spells().front()->EffectsTimeRemaining(); }

    /// Until the courier has flown in far enough to be tapped.
    void InSight(const BasePresent& courier) {
        m_game.WaitUntil([&courier] { return std::abs(courier.GetNode().Position().x) < 250; }, "the courier in sight");
    }

    /// The middle of the courier, where the dungeon's camera shows it.
    static engine::Vec2 OnScreen(const BasePresent& courier) {
        const CharacterBox box = courier.GetCharacterBounds()->GetBounds();
        const engine::Vec3 middle{(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, box.min.z};
        return Cameras::Instance()->EnvironmentCamera()->WorldToScreen(middle);
    }

    /// Taps the middle of the courier as a player would, the finger resting there for as long as asked.
    void Tap(const BasePresent& courier, double seconds = 0) { m_game.Hold(OnScreen(courier), seconds); }

    /// Taps the video courier, takes the first offer and watches its video to the end.
    void BuyTheFirstOffer() {
        m_game.WaitUntil([] { return Presents().GetActiveIVIPresent() != nullptr; }, "a video courier", 30);
        InSight(*Presents().GetActiveIVIPresent());
        Tap(*Presents().GetActiveIVIPresent());
        Play("wait-for Choices/Left/Watch\ntap Choices/Left/Watch\n"
             "wait-for LocalAdvert/Panel/Finish\ntap LocalAdvert/Panel/Finish\nwait-gone CourierIVI");
    }

    /// A basic courier of the first location, once its first room is bought.
    BasePresent& BasicCourier() {
        Play("tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nwait-for Room_0/2D/RoomPurchased/Upgrade/Button");
        Presents().Factory()->MakeBasicDue();
        BasePresent* found = nullptr;
        m_game.WaitUntil(
            [&found] {
                for (const auto& present : Presents().AllPresents()) {
                    if (present && dynamic_cast<BasicCourierPresent*>(present.Get())) {
                        found = present.Get();
                    }
                }
                return found != nullptr;
            },
            "a basic courier");
        return *found;
    }
};

TEST_F(CourierGameTest, ABoughtCourierSpellRunsOnceAndAfterARestartResumesWithTheTimeItHadLeft) {
    BuyTheFirstOffer();
    ASSERT_EQ(Spells().size(), 1U);
    EXPECT_GT(TimeLeft(), 1790);
    m_game.Wait(60);
    const double before = TimeLeft();
    EXPECT_LT(before, 1745);

    // Loading the profile again must not leave the first copy running beside the second.
    const std::weak_ptr<ISpell> first = Spells().front();
    Presents().SaveProfile();
    Presents().LoadProfile();
    Presents().PostLoadProfile();
    ASSERT_EQ(Spells().size(), 1U);
    EXPECT_TRUE(first.expired() || !first.lock()->HasOngoingEffects()) << "the old copy's effects were stopped";
    EXPECT_NEAR(TimeLeft(), before, 1);

    // Ten minutes closed: the spell has ten minutes less, neither its whole length again nor the absence twice.
    Play("restart 600");
    Boot();
    ASSERT_EQ(Spells().size(), 1U) << "the spell is listed again after a restart";
    EXPECT_NEAR(TimeLeft(), before - 600, 30);
    Play("expect CourierSpell/Content/Text \"usual\"");
}

TEST_F(CourierGameTest, OfflineAChoiceBringsTheApologyInsteadOfAVideoAndClosingItEndsTheDelivery) {
    m_game.WaitUntil([] { return Presents().GetActiveIVIPresent() != nullptr; }, "a video courier", 30);
    InSight(*Presents().GetActiveIVIPresent());
    Tap(*Presents().GetActiveIVIPresent());
    Play("wait-for CourierIVI/Panel/Body/Offers/Choices/Left/Watch\nexpect-no CourierIVI/Panel/Body/Offline");

    // The connection drops while the offers are on screen.
    engine::Service<engine::IPreferences>().SetInt(desktop::LocalNetworkConnectivity::OFFLINE_PREFERENCE, 1);
    Vorlan::NetworkState::Instance().ForceRefreshNetworkState();
    int ended = 0;
    Presents().OnIVIDeliveryEnded.Add(this, [&ended] { ++ended; });
    Play("tap Choices/Left/Watch\nwait-for CourierIVI/Panel/Body/Offline\n"
         "expect Offline/Message \"with a connection\"\nexpect-no CourierIVI/Panel/Body/Offers\nexpect-no LocalAdvert");
    EXPECT_EQ(ended, 0) << "the apology waits for the player";

    Play("tap CourierIVI/Panel/Buttons/Later\nwait-gone CourierIVI\nexpect-no LocalAdvert");
    EXPECT_EQ(ended, 1) << "the delivery ends with the popup";
    EXPECT_TRUE(Spells().empty()) << "no video, no boost";
    Presents().OnIVIDeliveryEnded.RemoveAll(this);
}

TEST_F(CourierGameTest, ACourierTapsOnceAndOnlyWhileItShows) {
    BasePresent& courier = BasicCourier();
    InSight(courier);
    courier.ToggleVisiblity(false);
    Tap(courier);
    EXPECT_FALSE(courier.Tapped()) << "a hidden courier takes no tap";

    courier.ToggleVisiblity(true);
    const double gold = Profile::Instance()->GetWallet(Currency::SoftCurrency).Value();
    const double gems = Profile::Instance()->GetWallet(Currency::PremiumCurrency).Value();
    Tap(courier);
    Play("wait 2");
    EXPECT_TRUE(courier.Tapped());
    const bool paid = Profile::Instance()->GetWallet(Currency::SoftCurrency).Value() > gold ||
                      Profile::Instance()->GetWallet(Currency::PremiumCurrency).Value() > gems;
    EXPECT_TRUE(paid) << "the box burst and paid";
}

TEST_F(CourierGameTest, ATapOnACourierStopsTheGlidingTowerAndTakesTheCourier) {
    BasePresent& courier = BasicCourier();
    InSight(courier);
    const engine::Node& camera = Cameras::Instance()->EnvironmentCamera()->GetNode();
    // Up the tower a little, then a quick stroke back down that lets go while the finger still moves, so that the
    // tower glides on towards the entrance.
    Play("drag 270 400 270 700 0.5\nwait 2\ndrag 270 700 270 500 0.1");
    const float released = camera.Position().y;
    m_game.WaitUntil([&courier] { return OnScreen(courier).y > 160; }, "the courier in view", 1);
    ASSERT_LT(camera.Position().y, released - 5) << "the flick should have left the tower gliding";

    const float touched = camera.Position().y;
    // As long as a finger's tap lasts.
    Tap(courier, 0.2);
    Play("wait 0.3");
    EXPECT_NEAR(camera.Position().y, touched, 0.5) << "the finger on the courier should have stopped the tower";
    EXPECT_TRUE(courier.Tapped()) << "the courier under the finger should have taken the tap";
}

TEST_F(CourierGameTest, AnAuditSendsTheCouriersOfItsLocationAwayScared) {
    BasePresent& courier = BasicCourier();
    ASSERT_TRUE(App::Get<AuditManager>()->StartAuditAtEnvironment(0));
    m_game.WaitUntil([&courier] { return courier.CurrentState() != BasePresent::CourierState::Patrolling; },
                     "the courier's flight");
    EXPECT_EQ(courier.CurrentState(), BasePresent::CourierState::Escaping);
    EXPECT_FALSE(courier.Tapped());
    m_game.WaitUntil(
        [] {
            return Presents().AllPresents().empty() ||
                   !dynamic_cast<BasicCourierPresent*>(Presents().AllPresents().back().Get());
        },
        "the courier gone", 10);
}

TEST_F(CourierGameTest, AVideoCourierOfAnotherLocationTakesItsTapThoughTheFirstHasNone) {
    // Two locations; an audit in the first keeps the delivery to the second.
    auto& locations = *CurrencyGeneratorManager::Instance();
    locations.GetCurrencyGeneratorGroup(1)->Purchase();
    ASSERT_EQ(locations.GeneratorGroupsUnlocked(), 2);
    // The second location brings the question how the game is going; the player puts it away.
    Play("wait-for RateGame/Panel\nback\nwait-gone RateGame/Panel");
    Play("tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nwait-for Room_0/2D/RoomPurchased/Upgrade/Button");
    m_game.WaitUntil([] { return Presents().GetActiveIVIPresent() != nullptr; }, "the first delivery", 30);
    Presents().FinishAllIVICouriers();
    m_game.WaitUntil([] { return Presents().IVIPresents().empty(); }, "the first delivery gone", 20);
    ASSERT_TRUE(App::Get<AuditManager>()->StartAuditAtEnvironment(0));
    Presents().Factory()->MakeIviDue();
    m_game.WaitUntil([] { return !Presents().IVIPresents().empty(); }, "the second delivery", 10);
    ASSERT_EQ(Presents().IVIPresents().size(), 1U);
    EXPECT_EQ(Presents().IVIPresents().front()->EnvironmentIndex(), 1);

    Play("tap Navigation/Next\nwait 1");
    InSight(*Presents().IVIPresents().front());
    Tap(*Presents().IVIPresents().front());
    Play("wait-for CourierIVI");
    EXPECT_TRUE(Presents().IVIPresents().front()->Tapped());
}

TEST_F(CourierGameTest, ThePigEatsAHoveringCourierWhichPaysAndThenGoesBackToItsPatrol) {
    Play("adopt pet_pig\nwait 0.5");
    BasePresent& courier = BasicCourier();
    const double gold = Profile::Instance()->GetWallet(Currency::SoftCurrency).Value();
    const double gems = Profile::Instance()->GetWallet(Currency::PremiumCurrency).Value();
    BasePet* pig = App::Get<PetManager>()->ActivePet();
    ASSERT_NE(pig, nullptr);
    m_game.WaitUntil([pig] { return pig->CurrentState() == BasePet::PetState::Chasing; }, "the chase", 30);
    m_game.WaitUntil([&courier] { return courier.Tapped(); }, "the pig's bite", 20);
    m_game.WaitUntil([pig] { return pig->CurrentState() == BasePet::PetState::Patrolling; }, "the patrol again");
    Play("wait 2");
    const bool paid = Profile::Instance()->GetWallet(Currency::SoftCurrency).Value() > gold ||
                      Profile::Instance()->GetWallet(Currency::PremiumCurrency).Value() > gems;
    EXPECT_TRUE(paid);
    EXPECT_EQ(pig->CurrentTarget(), nullptr);
}

/// The amount that a parcel shows as it bursts, on each shape of screen and in each language.
class CourierAmountTest : public CourierGameTest,
                          public testing::WithParamInterface<std::tuple<const char*, const char*, bool>> {
protected:
    CourierAmountTest() : CourierGameTest(*desktop::ScreenSize::Parse(std::get<0>(GetParam()))) {}
};

// A courier that heads left is mirrored, and so is the burst that it leaves behind; near the wall the amount, which is
// wider than the parcel, would also hang over the side of the screen.
TEST_P(CourierAmountTest, TheAmountReadsTheRightWayRoundAndStaysOnTheScreenNearEitherWall) {
    Play(Format("language {0}", std::get<1>(GetParam())));
    BasePresent& courier = BasicCourier();
    InSight(courier);
    // It turns to fly towards one wall, close to it, where the parcel will fall.
    const bool left = std::get<2>(GetParam());
    courier.ResetPresent(60, 0, !left, false);
    const EnvironmentPresent& outdoors = *EnvironmentManager::Instance()->EnvironmentPresent();
    engine::Vec3 place = courier.GetNode().Position();
    place.x =
        left ? outdoors.LeftPatrolLocation()->Position().x + 20 : outdoors.RightPatrolLocation()->Position().x - 20;
    courier.GetNode().SetPosition(place);
    Play("wait 0.05");
    ASSERT_EQ(courier.IsMovingLeft(), left);
    Tap(courier);
    Play("wait-for Parcels/Contents/Burst\nwait 0.6");

    const engine::Camera& camera = *Cameras::Instance()->EnvironmentCamera();
    int shown = 0;
    for (const auto* text : drive::FindOne("Parcels/Contents/Burst").GetComponentsInChildren<Vorlan::SmartText>()) {
        if (text->GetText().empty()) {
            continue;
        }
        ++shown;
        EXPECT_EQ(text->GetText().rfind("+ ", 0), 0U) << text->GetText();
        const engine::Node& node = text->GetNode();
        const engine::Transform& world = node.World();
        EXPECT_GT(world.xAxis.x * world.yAxis.y - world.xAxis.y * world.yAxis.x, 0) << "mirrored: " << node.Path();
        const engine::Rect bounds = node.GetComponent<engine::RectTransform>()->WorldBounds();
        const float depth = node.Position().z;
        EXPECT_GE(camera.WorldToViewport({bounds.min.x, bounds.Centre().y, depth}).x, 0)
            << "off the left: " << node.Path();
        EXPECT_LE(camera.WorldToViewport({bounds.max.x, bounds.Centre().y, depth}).x, 1)
            << "off the right: " << node.Path();
    }
    EXPECT_GT(shown, 0) << "the parcel showed what it paid";
}

INSTANTIATE_TEST_SUITE_P(Screens, CourierAmountTest,
                         testing::Combine(testing::Values("540x960", "480x1040", "768x1024"),
                                          testing::Values("English", "German"), testing::Bool()));

} // namespace
} // namespace vusk::game
