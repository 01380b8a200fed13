/*
 * Plays the real game with an adopted pig and checks how it patrols, chases couriers and gives up
 * on them. Each chase test puts a courier of its own into the list the pig watches, places it with
 * Hover, and then waits for the pig's state to change. The courier's tap counter tells whether the
 * pig got to it. SetUp must have seen the pig appear before any other helper is used.
 */
#include "game/app/App.h"
#include "game/collectables/pets/BasePet.h"
#include "game/collectables/pets/PetManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/EnvironmentPresent.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

/// A courier that the test steers: where it hovers, whether it has stopped, flown off or been tapped.
class TestCourier final : public BasePresent {
public:
    // Only x changes. The height stays the one Courier() copied from the pig, so the two remain
    // level with each other.
    void Hover(float x) {
        GetNode().SetPosition({x, GetNode().Position().y, 0});
        m_isStopped = true;
        m_environmentIndex = 0;
    }
    void FlyOff() { m_currentState = CourierState::Escaping; }
    void PresentTapped() override {
        // Counts calls that come through the virtual method. A test that plays the part of the
        // player calls the base version directly and leaves the count alone.
        ++taps;
        BasePresent::PresentTapped();
    }

    int taps = 0;

private:
    void OnIsFinished() override {}
};

/// The real game with the pig owned, in front of the first location.
class PetTest : public test::GameTest {
protected:
    void SetUp() override {
        Play("wait-ready\nwait-gone AppStart/Loading/Back\nadopt pet_pig\nwait 0.5");
        m_game.WaitUntil([this] { return Pig() != nullptr; }, "the pig");
    }

    // Gives null while there is no manager or no active pet, so it can be polled during a start.
    // The helpers below dereference it without asking.
    BasePet* Pig() const {
        const auto pets = App::Get<PetManager>();
        return pets ? pets->ActivePet() : nullptr;
    }

    /// A courier beside the pig, which the pig now watches in place of the present manager's.
    TestCourier& Courier() {
        // Sharing the pig's parent keeps both positions in the same space, so distances are plain
        // differences of x.
        engine::Node& node = engine::Node::Create("Courier", Pig()->GetNode().Parent());
        node.SetPosition(Pig()->GetNode().Position());
        auto& courier = node.AddComponent<TestCourier>();
        m_couriers.emplace_back(courier);
        const auto pets = App::Get<PetManager>();
        // The pig is handed the address of the list, which is a member so that it outlives this
        // call.
        Pig()->Initialise(pets->GetPetDefinition("pet_pig"), nullptr, &m_couriers);
        return courier;
    }

    float PigX() const { return Pig()->GetNode().Position().x; }

    std::vector<engine::Ref<BasePresent>> m_couriers;
};

TEST_F(PetTest, ThePigPatrolsBetweenThePatrolPointsAndIsStillThereAfterARestart) {
    const EnvironmentPresent& present = *EnvironmentManager::Instance()->EnvironmentPresent();
    const float left = present.LeftPatrolLocation()->Position().x;
    const float right = present.RightPatrolLocation()->Position().x;
    EXPECT_EQ(Pig()->CurrentState(), BasePet::PetState::Patrolling);
    float lowest = PigX();
    float highest = PigX();
    bool turned = false;
    const bool startedLeft = Pig()->IsMovingLeft();
    // Samples 12 seconds of walking in steps of half a second, keeping the extremes reached on
    // each side.
    for (int step = 0; step < 24; ++step) {
        m_game.Wait(0.5);
        lowest = std::min(lowest, PigX());
        highest = std::max(highest, PigX());
        turned |= Pig()->IsMovingLeft() != startedLeft;
    }
    EXPECT_TRUE(turned);
    // The limits allow for sampling between steps. With the left point at -200, the lowest x must
    // fall between -220 and -160: near enough to have arrived, not so far as to have walked past.
    EXPECT_LT(lowest, left + 40) << "it walks to the left patrol point";
    EXPECT_GT(highest, right - 40) << "and to the right one";
    EXPECT_GT(lowest, left - 20) << "and turns there";
    EXPECT_LT(highest, right + 20);

    Restart();
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    m_game.WaitUntil([this] { return Pig() != nullptr; }, "the pig after the restart");
    EXPECT_TRUE(Pig()->GetNode().IsActive());
}

TEST_F(PetTest, APigChasesAStoppedCourierAndEatsItWithOneTap) {
    TestCourier& courier = Courier();
    courier.Hover(PigX() + 100);
    m_game.WaitUntil([&] { return courier.taps > 0; }, "the chomp", 5);
    // A further second gives a mistaken second tap time to happen and lets the pig go back to its
    // patrol.
    m_game.Wait(1);
    EXPECT_EQ(courier.taps, 1);
    EXPECT_EQ(Pig()->CurrentState(), BasePet::PetState::Patrolling);
    EXPECT_EQ(Pig()->CurrentTarget(), nullptr);
}

TEST_F(PetTest, ACourierThatIsTappedOrFliesOffIsLetGo) {
    // Far enough that the chase takes a while.
    const float far = PigX() < 0 ? 220.0f : -220.0f;
    for (const bool tappedByThePlayer : {true, false}) {
        SCOPED_TRACE(tappedByThePlayer ? "tapped by the player" : "flown off");
        TestCourier& courier = Courier();
        courier.Hover(far);
        m_game.WaitUntil([this] { return Pig()->CurrentState() == BasePet::PetState::Chasing; }, "the chase", 3);
        if (tappedByThePlayer) {
            // The qualified call skips the counting override, so the count below holds the pig's
            // taps alone.
            courier.BasePresent::PresentTapped();
        } else {
            courier.FlyOff();
        }
        m_game.Frames(2);
        EXPECT_EQ(Pig()->CurrentState(), BasePet::PetState::Patrolling);
        EXPECT_EQ(Pig()->CurrentTarget(), nullptr);
        m_game.Wait(3);
        EXPECT_EQ(courier.taps, 0) << "it is not tapped again";
        // Empties the watched list, so the next pass begins with its own courier as the only one.
        m_couriers.clear();
    }
}

TEST_F(PetTest, ALeapWhoseCourierIsGoneEndsWithoutATap) {
    TestCourier& courier = Courier();
    courier.Hover(PigX() + 60);
    m_game.WaitUntil([this] { return Pig()->CurrentState() == BasePet::PetState::Attacking; }, "the leap", 3);
    // The courier leaves in mid-leap. The pig still finishes the move before it patrols again, but
    // must not tap.
    courier.FlyOff();
    m_game.WaitUntil([this] { return Pig()->CurrentState() == BasePet::PetState::Patrolling; }, "the chomp's end", 3);
    EXPECT_EQ(courier.taps, 0);
}

} // namespace
} // namespace vusk::game
