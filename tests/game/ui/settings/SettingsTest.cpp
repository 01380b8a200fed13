/*
 * Opens the settings' popups through the scene manager and checks what they show, what they listen
 * to and how they close. The fixture is itself the manager collection, so code that asks for a
 * manager is answered from the node tree that Create spawns. A test first writes the data or picks
 * the language that it needs, then calls Create, then opens a popup. The last test needs none of
 * this and checks only the text of a support query.
 */
#include "base/Json.h"
#include "engine/canvas/RectTransform.h"
#include "engine/device/MemoryPreferences.h"
#include "game/RegisterTypes.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/settings/CreditsEntry.h"
#include "game/ui/settings/CreditsManager.h"
#include "game/ui/settings/CreditsPopup.h"
#include "game/ui/settings/LanguageSelectionPopup.h"
#include "game/ui/settings/LanguageToggle.h"
#include "game/ui/settings/SettingsPopup.h"
#include "game/ui/settings/SettingsTab.h"
#include "game/ui/settings/SupportPage.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/store/StoreManager.h"
#include "vorlan/tessix/services/User.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using testing::ElementsAre;
using Vorlan::Localisation;

/// The real settings' scenes on the real popup stack, with the managers that they talk to.
class SettingsTest : public test::EngineTest, public IManagerCollection {
protected:
    // The types have to be registered before Create can spawn nodes that name them. Preferences
    // are kept in memory and made anew for each test, so a language chosen in one does not reach
    // the next through them.
    SettingsTest() {
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
        ManagerCollection::SetCollection(*this);
        m_engine->Provide<engine::IPreferences>(std::make_shared<engine::MemoryPreferences>());
        Localisation::Initialise();
    }

    // Tests call this themselves instead of leaving it to the constructor, because some must set
    // the language or write the credits file first. The credits are loaded here, so a file written
    // later would come too late. GetManager relies on m_managers and finds nothing before this has
    // run.
    void Create() {
        m_managers = &Spawn(R"(
children:
  Input: {from: managers/InputManager}
  Scenes: {from: managers/SceneTransitionManager}
  Audio: {from: managers/AudioManager}
  Credits: {from: managers/CreditsManager}
)");
        m_scenes = m_managers->GetComponentInChildren<SceneTransitionManager>();
        m_scenes->Initialise();
        ResourceDataLoader tables;
        m_managers->GetComponentInChildren<CreditsManager>()->LoadData(tables);
    }

    // Waits three frames before it takes the popup from the stack. T must be the class that
    // belongs to the type, as the result is dereferenced. The check is an EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    template <class T>
    T& Open(PopupType type) {
        EXPECT_EQ(m_scenes->ShowPopup(type), SceneTransitionManager::ShowPopupResult::Shown) << ToString(type);
        Frames(3);
        return *m_scenes->GetCurrentPopup<T>();
    }

    // Finds a manager by its runtime type anywhere under the spawned tree.
    engine::Component* GetManager(const std::type_info& type) const override { return FindInTree(*m_managers, type); }

    engine::Node* m_managers = nullptr;
    SceneTransitionManager* m_scenes = nullptr;
};

TEST_F(SettingsTest, TheBackKeyLeadsFromTheInboxToTheSettingsBeforeItClosesThem) {
    Create();
    auto& settings = Open<SettingsPopup>(PopupType::Settings);
    EXPECT_EQ(settings.CurrentTab(), 0);
    // Tab 1 is the inbox. The first press of the back key is used up by going back to tab 0, and
    // only the second pops the popup.
    settings.ShowTab(1);
    EXPECT_TRUE(settings.GetNode().Find("Panel/Paper/Inbox")->IsActiveSelf());
    EXPECT_EQ(m_scenes->BackPressed(), SceneTransitionManager::BackPressedResult::ConsumedByCustomHandler);
    EXPECT_EQ(settings.CurrentTab(), 0);
    EXPECT_FALSE(settings.GetNode().Find("Panel/Paper/Inbox")->IsActiveSelf());
    EXPECT_EQ(m_scenes->BackPressed(), SceneTransitionManager::BackPressedResult::PopupPopped);
}

TEST_F(SettingsTest, ARestoreThatEndsAfterTheSettingsHaveGoneIsNoLongerHeard) {
    Create();
    Vorlan::StoreManager& store = *Vorlan::StoreManager::Instance();
    auto* tab = Open<SettingsPopup>(PopupType::Settings).GetNode().GetComponentInChildren<SettingsTab>();
    // Starting a restore subscribes the tab to the store, which outlives it.
    tab->OnRestore();
    ASSERT_TRUE(tab->IsWaitingForRestore());
    EXPECT_TRUE(store.RestorePurchasesFinished.HasListeners());

    m_scenes->BackPressed();
    // The popup needs frames to go away. Both subscriptions must end with it, or the store would
    // call into a tab that no longer exists.
    Frames(2);
    EXPECT_FALSE(store.RestorePurchasesFinished.HasListeners());
    EXPECT_FALSE(store.RestorePurchasesFailed.HasListeners());
    // The late result must neither start loading a popup nor put one on the stack.
    store.RestorePurchasesFinished.Raise();
    Frames(2);
    EXPECT_FALSE(m_scenes->IsLoadInProgress());
    EXPECT_TRUE(m_scenes->PopupStack().empty());
}

TEST_F(SettingsTest, TheLanguageListHoldsEveryLanguageAndMarksTheCurrentOne) {
    // Set before the list is built, so that the mark starts on the second entry: English comes
    // first and German second.
    Localisation::SetLanguage("German");
    Create();
    auto& list = Open<LanguageSelectionPopup>(PopupType::LanguageSelection);
    std::vector<bool> chosen;
    for (const auto& entry : list.Languages()) {
        chosen.push_back(entry->GetNode().Find("Face/Chosen")->IsActiveSelf());
    }
    EXPECT_THAT(chosen, ElementsAre(false, true));
    // Two entries of 96 with a gap of 12 between them, and 8 above and below.
    EXPECT_EQ(list.GetNode().Find("Panel/Paper/List")->GetComponent<engine::RectTransform>()->Size().y, 220);

    // A click switches the language at once and moves the mark while the popup stays open.
    list.Languages().front()->OnClicked();
    EXPECT_EQ(Localisation::CurrentLanguage(), "English");
    EXPECT_TRUE(list.Languages().front()->GetNode().Find("Face/Chosen")->IsActiveSelf());
}

TEST_F(SettingsTest, TheCreditsTranslateOnlyTheTitlesThatTheyKnowAndTheRightsLine) {
    Write("data/settings/CreditsDatabase.yaml", R"(
        - {name: Development Team, type: Title}
        - {name: A, type: Name}
        - {name: "", type: Space}
        - {name: x, type: Copyright}
        - {name: development team, type: Title})");
    Create();
    auto& credits = Open<CreditsPopup>(PopupType::Credits);
    std::vector<std::string> lines;
    std::vector<std::string> styles;
    for (const auto& line : credits.Lines()) {
        lines.push_back(line->Text());
        styles.push_back(line->GetNode().Name());
    }
    EXPECT_THAT(lines, ElementsAre(Localisation::Translate("CREDITS_DEVELOPMENT_TEAM"), "A", "",
                                   Localisation::Translate("CREDITS_COPYRIGHT"), "development team"));
    EXPECT_THAT(styles, ElementsAre("TitleLine", "NameLine", "NameLine", "NameLine", "TitleLine"));
}

TEST(SupportPageTest, TheSiteHearsADigestOfTheSignInAndNeverTheTokenItself) {
    // The token abc may appear in the query only as the 64 upper-case hex digits of its digest.
    Vorlan::Tessix::User signedIn;
    signedIn.Load(*JSON::Deserialise(R"({"id": 42, "name": "", "alias": "",
        "services": [{"type": "GooglePlay", "id": "g", "token": "abc", "primary": true}]})")
                       .AsObject());
    // A user without any service still gets the type and hashedid keys, both with empty values.
    Vorlan::Tessix::User unbound;
    unbound.Load(*JSON::Deserialise(R"({"id": 7, "name": "", "alias": ""})").AsObject());
    // Halves of a second round to the even number: 2.5 gives 2 here and 3.5 gives 4 below. Cutting
    // off would give 2 and 3, and rounding up 3 and 4.
    EXPECT_EQ(SupportQuery(signedIn, 2.5, "ad-1"),
              "&currentid=42&memused=unknown&memfree=unknown&totalmemused=unknown&uptime=2&advertisingid=ad-1"
              "&type=GooglePlay&hashedid=BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    // The advertising id is escaped, so its & and = cannot be read as the start of another
    // parameter. The escapes use lower-case hex digits, unlike the digest.
    EXPECT_THAT(SupportQuery(unbound, 3.5, "a&b=c"),
                testing::EndsWith("&uptime=4&advertisingid=a%26b%3dc&type=&hashedid="));
}

} // namespace
} // namespace vusk::game
