/*
 * Checks the local advertising network from the game's side: it shows a screen, the test finishes
 * or skips it, and the answers come back as events on a later frame. The fixture writes each event
 * as a short text into one list, so a test can compare both the content and the order of what was
 * heard.
 */
#include "desktop/services/LocalAdvertising.h"
#include "desktop/services/LocalAdvertScreen.h"
#include "engine/device/MemoryPreferences.h"
#include "engine/scene/Scenes.h"
#include "game/RegisterTypes.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <gmock/gmock.h>

namespace vusk::desktop {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class LocalAdvertisingTest : public test::EngineTest {
protected:
    LocalAdvertisingTest() {
        m_engine->Provide<engine::IPreferences>(m_preferences);
        Vorlan::RegisterTypes(m_engine->Types());
        game::RegisterTypes(m_engine->Types());
        m_engine->Types().Add<LocalAdvertScreen>();
        Vorlan::Localisation::Initialise();
        m_network.OnRewardedVideoRewarded.Add(this, [this](const std::string& placement, const std::string&, int) {
            m_heard.push_back("rewarded " + placement);
        });
        m_network.OnRewardedVideoClosed.Add(this, [this] { m_heard.push_back("closed"); });
        m_network.OnRewardedVideoShowFailed.Add(this, [this](int code) { m_heard.push_back(std::to_string(code)); });
        m_network.OnOfferwallCredited.Add(this, [this](const std::map<std::string, std::string>& credits) {
            m_heard.push_back("credits " + credits.at("credits") + "/" + credits.at("totalCredits"));
        });
        // Started only after the handlers are in place, so events raised by the start itself are
        // heard too. Tests clear the list before the part they check.
        m_network.Start("key", {});
    }

    // Null when no advert is showing, which is how the tests see that a screen has closed.
    LocalAdvertScreen* Screen() const {
        const auto screens = engine::Scenes::FindComponents<LocalAdvertScreen>();
        return screens.empty() ? nullptr : screens.front();
    }

    std::string ShownText() const {
        std::string text;
        // Needs a screen to be showing. Each widget's text ends in a line break, so a search for a
        // 5 between two breaks finds a widget that shows just that and not a digit inside a longer
        // text.
        for (const auto* widget : Screen()->GetNode().GetComponentsInChildren<Vorlan::SmartText>()) {
            text += widget->VisibleText() + "\n";
        }
        return text;
    }

    std::shared_ptr<engine::MemoryPreferences> m_preferences = std::make_shared<engine::MemoryPreferences>();
    LocalAdvertising m_network;
    std::vector<std::string> m_heard;
};

TEST_F(LocalAdvertisingTest, AnAdvertSaysWhatItIsAndPaysOnlyWhenFinished) {
    for (const bool finish : {true, false}) {
        m_network.ShowRewardedVideo("DefaultRewardedVideo");
        Frames();
        ASSERT_NE(Screen(), nullptr);
        EXPECT_THAT(ShownText(), AllOf(HasSubstr("local stand-in"), HasSubstr("\n5\n")));
        m_heard.clear();
        finish ? Screen()->Finish() : Screen()->Skip();
        EXPECT_THAT(m_heard, IsEmpty()) << "the network answers on a later frame";
        Frames(2);
        if (finish) {
            EXPECT_THAT(m_heard, ElementsAre("rewarded DefaultRewardedVideo", "closed"));
        } else {
            EXPECT_THAT(m_heard, ElementsAre("closed"));
        }
        EXPECT_EQ(Screen(), nullptr);
    }
}

TEST_F(LocalAdvertisingTest, AnAdvertLeftAloneFinishesAfterItsTime) {
    m_network.ShowRewardedVideo("DefaultRewardedVideo");
    Frames();
    m_heard.clear();
    // Half a second short of the full time nothing may be heard. The next second carries the clock
    // half a second past it.
    RunFor(LocalAdvertising::ADVERT_SECONDS - 0.5);
    EXPECT_THAT(m_heard, IsEmpty());
    RunFor(1);
    EXPECT_THAT(m_heard, ElementsAre("rewarded DefaultRewardedVideo", "closed"));
}

TEST_F(LocalAdvertisingTest, WhenToldToFailItSaysSoAndShowsNothing) {
    // Set after the network was started, so the choice is read when an advert is asked for.
    m_preferences->SetInt("LocalAdverts.Fail", 1);
    m_network.ShowRewardedVideo("DefaultRewardedVideo");
    m_heard.clear();
    Frames(2);
    EXPECT_THAT(m_heard, ElementsAre("520"));
    EXPECT_EQ(Screen(), nullptr);
}

TEST_F(LocalAdvertisingTest, FinishedOffersAddUpToARunningTotalSentAsText) {
    m_network.RequestOfferwallCredits();
    // Two finished offers of 10 each make the total 20. The event carries the single amount and
    // the total, hence 10/20.
    for (int offer = 0; offer < 2; ++offer) {
        m_network.ShowOfferwall("");
        Frames();
        Screen()->Finish();
        Frames(2);
    }
    // Drops what was heard while the offers ran, so only the answer to the next request is
    // compared.
    m_heard.clear();
    m_network.RequestOfferwallCredits();
    Frames();
    EXPECT_THAT(m_heard, ElementsAre("credits 10/20"));
}

} // namespace
} // namespace vusk::desktop
