#include "game/ui/PopupTest.h"

#include <memory>

namespace vusk::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using enum PopupType;

struct Asker final : engine::Component {};

/// What one request was handed back, and whether its wait is over.
struct Answer {
    engine::Ref<Popup> view;
    bool open = false;  // the view was there and still open as the wait ended
    bool onTop = false; // and it was the top
    bool done = false;
};

engine::Routine Ask(SceneTransitionManager* scenes, PopupType type, std::shared_ptr<Answer> answer) {
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(type, loaded);
    answer->view = loaded;
    answer->open = loaded && loaded->CurrentState() != Popup::State::Closed;
    answer->onTop = loaded && loaded.Get() == scenes->CurrentPopup();
    answer->done = true;
}

/// Opens a view once the one asked for is on top and no load runs, as a save notice comes by itself.
engine::Routine Intrude(SceneTransitionManager* scenes, PopupType over, PopupType type) {
    co_await engine::Until(
        [scenes, over] { return !scenes->IsLoadInProgress() && scenes->CurrentPopupType() == over; });
    scenes->ShowPopup(type);
}

class LoadedViewTest : public PopupTest {
protected:
    LoadedViewTest() { m_engine->Types().Add<Asker>(); }

    Asker& Caller() {
        if (!m_asker) {
            m_asker = &engine::Node::Create("Asker").AddComponent<Asker>();
        }
        return *m_asker;
    }

    std::shared_ptr<Answer> Request(PopupType type) {
        auto answer = std::make_shared<Answer>();
        Caller().StartRoutine(Ask(m_scenes, type, answer));
        return answer;
    }

    Asker* m_asker = nullptr;
};

TEST_F(LoadedViewTest, ARequestIsHandedTheViewThatItOpenedOrTheOneOnTopAlready) {
    Create();
    const auto first = Request(Prestige);
    Frames(3);
    ASSERT_TRUE(first->done);
    EXPECT_TRUE(first->view);
    EXPECT_EQ(first->view.Get(), m_scenes->CurrentPopup());

    const auto again = Request(Prestige);
    Frames(2);
    ASSERT_TRUE(again->done);
    EXPECT_EQ(again->view.Get(), first->view.Get());
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("A"));

    const auto section = Request(Store);
    Frames(6);
    ASSERT_TRUE(section->done);
    EXPECT_TRUE(section->view);
    EXPECT_EQ(section->view.Get(), m_scenes->CurrentSection());
    EXPECT_FALSE(first->view);
}

TEST_F(LoadedViewTest, ARefusedOrFailedRequestIsHandedNothingThoughItsTypeIsOpen) {
    Create(R"(
        - {name: Missing, type: ThankYou})");
    Open(Prestige);
    Open(Mission);
    const auto below = Request(Prestige);
    Frames(2);
    ASSERT_TRUE(below->done);
    EXPECT_FALSE(below->view);

    // Refused while another load runs: it waits for that load, and that view is not its own.
    m_scenes->ShowPopup(Settings);
    const auto busy = Request(Settings);
    Frames(3);
    ASSERT_TRUE(busy->done);
    EXPECT_FALSE(busy->view);

    const auto missing = Request(ThankYou);
    Frames(3);
    ASSERT_TRUE(missing->done);
    EXPECT_FALSE(missing->view);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no scene Missing"), HasSubstr("Reminder")));
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("A", "B", "C"));
}

TEST_F(LoadedViewTest, AViewThatCameOverItInTheSameFrameLeavesItsOwnViewBeneath) {
    Create();
    Caller().StartRoutine(Intrude(m_scenes, Prestige, Mission));
    const auto answer = Request(Prestige);
    Frames(5);
    ASSERT_TRUE(answer->done);
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("A", "B"));
    EXPECT_TRUE(answer->open);
    EXPECT_FALSE(answer->onTop) << "the other view was over it as the wait ended";
    EXPECT_EQ(answer->view.Get(), m_scenes->PreviousPopup());
}

// It may still be handed back on its way out, but closed, so that a wait on it ends at once.
TEST_F(LoadedViewTest, AViewClosedAsItCameUpIsNotHandedBackOpen) {
    Create();
    m_scenes->OnPopupShown.Add(this, [this](PopupType type) {
        if (type == Mission) {
            m_scenes->CurrentPopup()->CloseNow();
        }
    });
    Open(Prestige);
    const auto answer = Request(Mission);
    Frames(4);
    ASSERT_TRUE(answer->done);
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("A"));
    EXPECT_FALSE(answer->open);
}

} // namespace
} // namespace vusk::game
