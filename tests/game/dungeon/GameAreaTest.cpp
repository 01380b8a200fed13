/*
 * Checks how feature areas are locked, badged and announced, and how interface components follow
 * them. Each test makes a manager beside a profile and then loads it; that order matters, because
 * changes made before the load are kept but stay silent, and the load then announces them. The
 * fixture notes the area of each announcement in order, so the tests can tell a real change from a
 * repeated call. The component tests look only at nodes and buttons, which react to the same
 * announcements.
 */
#include "game/dungeon/areas/GameAreaFollowers.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/dungeon/hitareas/HitArea.h"
#include "game/economy/ProgressionTest.h"
#include "game/ui/bars/BadgeUI.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/Localisation.h"

namespace vusk::game {
namespace {

using testing::ElementsAre;
using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

/// The feature locks with the profile, as at start-up: made, then loaded, with a listener that notes announcements.
class GameAreaTest : public ProgressionTest {
protected:
    GameAreaTest() { Vorlan::Localisation::Initialise(); }

    // Leaves the profile unloaded, so that a test can store values or change areas before it calls
    // Load. The settings are the manager's fields in the content format, with {} for the defaults.
    GameAreaManager& Make(std::string settings = "{}") {
        engine::Instantiate(engine::LoadTemplate("managers/Profile"), &m_managers);
        auto& node = Spawn("GameAreaManager: " + settings, &m_managers);
        auto& manager = *node.GetComponent<GameAreaManager>();
        for (IInitialised* initialised : m_managers.GetComponentsInChildren<IInitialised>()) {
            initialised->Initialise();
        }
        // Added after the Initialise calls, so m_heard holds nothing that might be announced
        // during them.
        manager.OnGameAreaUpdated.Add(this,
                                      [this](const IGameAreaState& state) { m_heard.push_back(state.GameArea()); });
        return manager;
    }

    // Repeats are kept, in the order heard. Tests clear it after Load when they only want what
    // follows.
    std::vector<GameAreas> m_heard;
};

TEST_F(GameAreaTest, ChangesAreAnnouncedOnlyOnceTheProfileHasLoaded) {
    GameAreaManager& areas = Make();
    areas.CTAArea(GameAreas::Inbox, true);
    areas.UnlockArea(GameAreas::Missions);
    EXPECT_TRUE(m_heard.empty());

    Load(areas);
    EXPECT_EQ(m_heard.size(), areas.GameAreaStates().size()) << "the load ends by announcing every area once";
    EXPECT_EQ(m_heard.front(), GameAreas::Invalid);
    EXPECT_TRUE(areas.GetArea(GameAreas::Inbox).IsCTA()) << "what was set before the load is carried";
    m_heard.clear();

    // Each operation announces only a real change; the badge compares both its type and its count.
    areas.UnlockArea(GameAreas::Missions);
    // This area is already locked and the Inbox call for attention is already set, so neither this
    // line nor the next is announced.
    areas.LockArea(GameAreas::IAPStore);
    areas.CTAArea(GameAreas::Inbox, true);
    areas.BadgeArea(GameAreas::Inbox, BadgeTypes::Count, 3);
    areas.BadgeArea(GameAreas::Inbox, BadgeTypes::Count, 3);
    // Same type as before, but the count goes from 3 to 4, which gives the second Inbox entry. The
    // repeated 3 above it gave none.
    areas.BadgeArea(GameAreas::Inbox, BadgeTypes::Count, 4);
    areas.LockArea(GameAreas::Missions);
    EXPECT_THAT(m_heard, ElementsAre(GameAreas::Inbox, GameAreas::Inbox, GameAreas::Missions));
    EXPECT_EQ(areas.GetArea(GameAreas::Inbox).BadgeCount(), 4);
}

TEST_F(GameAreaTest, OnlyTheLockIsStoredAndTheStoredValueWinsOverTheStartingOne) {
    GameAreaManager& areas = Make("{autoUnlock: [Multibuy, Prestige]}");
    // Written before Load, which is when stored values are applied. Prestige is unlocked by the
    // settings but stored as false, and ends up locked.
    KeyValueStorage::SetDictionary("GameArea.Prestige", DictionaryValue::Members{{"IsAvailable", false}});
    KeyValueStorage::SetDictionary("GameArea.Inbox", DictionaryValue::Members{});
    Load(areas);
    EXPECT_FALSE(areas.GetArea(GameAreas::Prestige).IsAvailable());
    EXPECT_TRUE(areas.GetArea(GameAreas::Multibuy).IsAvailable()) << "nothing stored";
    EXPECT_FALSE(areas.GetArea(GameAreas::Inbox).IsAvailable()) << "an entry without the flag";

    areas.UnlockArea(GameAreas::PvERaids);
    // The badge is set only to show that it is left out of the save: the stored entry must still
    // hold a single member.
    areas.BadgeArea(GameAreas::PvERaids, BadgeTypes::New, -1);
    // SaveProfile is called directly here, so the test sets the manager's own storage context
    // around it and removes it again before reading the entry back.
    KeyValueStorage::PushContext(areas.Id());
    areas.SaveProfile();
    KeyValueStorage::PopContext();
    const auto stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>("GameArea.PvERaids");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->Get<bool>("IsAvailable"));
    EXPECT_EQ(stored->Count(), 1) << "badges are rebuilt by their owners in every run";
}

TEST_F(GameAreaTest, UnlockAllUnlocksEveryAreaInOrder) {
    GameAreaManager& areas = Make("{autoUnlock: [Inbox]}");
    Load(areas);
    m_heard.clear();
    areas.UnlockAll();
    // Inbox is already unlocked by the settings, so it is the one area that is not announced.
    EXPECT_EQ(m_heard.size(), areas.GameAreaStates().size() - 1);
    EXPECT_EQ(m_heard.front(), GameAreas::Invalid);
    EXPECT_EQ(m_heard.back(), GameAreas::LadderRewards);
    // A value outside the enum's areas must throw rather than reach some other area's state.
    EXPECT_THROW(areas.UnlockArea(static_cast<GameAreas>(99)), std::out_of_range);
}

TEST_F(GameAreaTest, ComponentsFollowTheirArea) {
    GameAreaManager& areas = Make();
    engine::Node& node = Spawn(R"(
children:
  Badge:
    BadgeUI: {exclaimBadge: Mark}
    GameAreaBadge: {gameArea: Missions}
    children: {Mark: {Badge: {}}}
  Button: {from: ui/kit/Button, GameAreaButton: {gameArea: Missions}}
  Touch: {Rect: {size: [50, 50]}, HitArea: {}, GameAreaEnabledHitArea: {gameArea: Missions}}
  Shown: {GameAreaHider: {gameArea: Missions, target: Target}, children: {Target: {}}}
  Hidden: {GameAreaHider: {gameArea: Missions, showIfAvailable: false, target: Target}, children: {Target: {}}}
)");
    // The nodes are spawned between Make and Load: the manager is there for them to find, and they
    // are already listening when the load announces the areas.
    Load(areas);
    // Set while Missions is still locked. The badge and the call for attention are remembered, so
    // the unlock below shows both without their being set again.
    areas.BadgeArea(GameAreas::Missions, BadgeTypes::Exclaimation, -1);
    areas.CTAArea(GameAreas::Missions, true);
    // The order is badge, touch area, shown target, hidden target. The last is the inverse of the
    // third, because its hider has showIfAvailable set to false.
    const auto seen = [&] {
        return std::vector<bool>{node.Find("Badge/Mark")->IsActiveSelf(),
                                 node.Find("Touch")->GetComponent<HitArea>()->IsEnabled(),
                                 node.Find("Shown/Target")->IsActiveSelf(), node.Find("Hidden/Target")->IsActiveSelf()};
    };
    const ZVKButton& button = *node.Find("Button")->GetComponent<ZVKButton>();

    EXPECT_THAT(seen(), ElementsAre(false, false, false, true)) << "locked: no badge, however set";
    EXPECT_EQ(button.CurrentState(), ButtonStates::Disabled) << "even while it calls for attention";

    areas.UnlockArea(GameAreas::Missions);
    EXPECT_THAT(seen(), ElementsAre(true, true, true, false));
    EXPECT_EQ(button.CurrentState(), ButtonStates::CTA);
    areas.CTAArea(GameAreas::Missions, false);
    EXPECT_EQ(button.CurrentState(), ButtonStates::Normal);

    // Inbox is changed to make sure that the Missions button filters announcements by area and
    // does not take on the state of whichever area was announced.
    areas.LockArea(GameAreas::Inbox);
    areas.UnlockArea(GameAreas::Inbox);
    EXPECT_EQ(button.CurrentState(), ButtonStates::Normal) << "another area's change passes by";
}

TEST_F(GameAreaTest, AComponentAppliesTheStateWhenItWakes) {
    GameAreaManager& areas = Make("{autoUnlockAll: true}");
    // The target starts inactive, so finding it active proves that the hider switched it on. As
    // nothing has been loaded or announced yet, the hider must have read the state itself on
    // waking.
    engine::Node& node = Spawn("{active: false, GameAreaHider: {target: Target}, children: {Target: {active: false}}}");
    node.SetActive(true);
    EXPECT_TRUE(node.Find("Target")->IsActiveSelf()) << "Invalid follows the rest when everything is unlocked";
    areas.LockArea(GameAreas::Invalid);
    EXPECT_TRUE(node.Find("Target")->IsActiveSelf()) << "no announcement before the load";
    // The load announces the lock made before it, and the hider catches up. That lock also holds
    // against autoUnlockAll, which does not unlock the area again.
    Load(areas);
    EXPECT_FALSE(node.Find("Target")->IsActiveSelf());
}

} // namespace
} // namespace vusk::game
