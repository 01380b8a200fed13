/*
 * Checks how counts of units per faction become one dominant faction with a damage modifier, how
 * that bonus is announced to listeners, and how the player's chosen faction survives a reload. The
 * first test calls the static rule on plain data; the others spawn the manager in a small engine
 * whose file system and preferences belong to the fixture. Those scene tests gather what the
 * manager announces in a vector and compare the whole sequence, so the order of the announcements
 * and any repeat count as well as their values.
 */
#include "game/pvp/factions/FactionsManager.h"

#include "engine/device/MemoryPreferences.h"
#include "game/RegisterTypes.h"
#include "support/EngineTest.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/RegisterTypes.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

using Counts = FactionsManager::Counts;
using Rows = std::vector<FactionsManager::ModifierRange>;

TEST(FactionsManagerTest, TheLastFactionCountedThatReachesARowWinsWithTheLastRowItReaches) {
    // A row is the count needed and the modifier it gives. Three Tigers reach 2 but not 4 and get
    // 1.1; five reach both and get the later row's 1.25; one reaches neither, which leaves Null
    // with a neutral 1.
    const Rows rows = {{2, 1.1F}, {4, 1.25F}};
    struct Case {
        Counts counts;
        Faction faction;
        float modifier;
    };
    const Case cases[] = {
        {{}, Faction::Null, 1},
        {{{Faction::Tiger, 1}}, Faction::Null, 1},
        {{{Faction::Tiger, 3}}, Faction::Tiger, 1.1F},
        {{{Faction::Tiger, 5}}, Faction::Tiger, 1.25F},
        // Counts are not weighed against each other: the faction counted later wins with fewer units.
        {{{Faction::Tiger, 5}, {Faction::Crane, 2}}, Faction::Crane, 1.1F},
        {{{Faction::Tiger, 5}, {Faction::Crane, 0}}, Faction::Tiger, 1.25F},
    };
    for (const Case& c : cases) {
        const auto dominant = FactionsManager::IdentifyDominantFaction(c.counts, rows);
        EXPECT_EQ(dominant.dominantFaction, c.faction) << c.counts.size();
        EXPECT_FLOAT_EQ(dominant.modifier, c.modifier) << c.counts.size();
    }
    // Without rows there is nothing to reach, so even nine units make no faction dominant.
    EXPECT_EQ(FactionsManager::IdentifyDominantFaction({{Faction::Monkey, 9}}, {}).dominantFaction, Faction::Null);
}

class FactionsManagerSceneTest : public test::EngineTest {
protected:
    FactionsManagerSceneTest() {
        // Spawn finds the component by the name in its text, so the types are registered first,
        // and the services are provided before the manager exists.
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
        m_engine->Provide<engine::IFileSystem>(m_disk);
        m_engine->Provide<engine::IPreferences>(m_preferences);
        m_factions = Spawn("{FactionsManager: {}}").GetComponent<FactionsManager>();
    }

    // Default initialisers run before the constructor's body, so both services already exist when
    // they are handed to the engine.
    std::shared_ptr<test::MemoryFileSystem> m_disk = std::make_shared<test::MemoryFileSystem>();
    std::shared_ptr<engine::MemoryPreferences> m_preferences = std::make_shared<engine::MemoryPreferences>();
    // Points to the component on the spawned object; the fixture does not own it.
    FactionsManager* m_factions = nullptr;
};

TEST_F(FactionsManagerSceneTest, ABonusMovesWithTheFieldAndIsTakenBackFromTheFactionThatLosesIt) {
    // The first list is for raiders, the second for defenders: two Tigers are needed for the
    // raiders' 1.5, while a single Crane is enough on the defenders' side.
    m_factions->SetModifierLists({{2, 1.5F}}, {{1, 1.2F}});
    std::vector<std::pair<Faction, float>> buffs;
    m_factions->RaiderBuffs.Add(this,
                                [&buffs](Faction faction, float modifier) { buffs.emplace_back(faction, modifier); });

    using Change = FactionsManager::UpdateType;
    // Null is not counted as a faction, which is why the count below holds one entry after three
    // increments.
    m_factions->UpdateRaiderFactions(Faction::Null, Change::increment);
    m_factions->UpdateRaiderFactions(Faction::Tiger, Change::increment);
    m_factions->UpdateRaiderFactions(Faction::Tiger, Change::increment);
    EXPECT_EQ(m_factions->RaiderCount().size(), 1U);
    m_factions->DistributeDmgBuff();
    m_factions->UpdateRaiderFactions(Faction::Tiger, Change::decrement);
    m_factions->DistributeDmgBuff();
    // Each distribution sends two pairs: the previously dominant faction back to 1, then the new
    // one with its modifier. The first goes from Null to Tiger at 1.5; after one Tiger leaves, 1
    // is below the 2 needed, so Tiger drops to 1 and Null follows.
    const std::vector<std::pair<Faction, float>> expected = {
        {Faction::Null, 1}, {Faction::Tiger, 1.5F}, {Faction::Tiger, 1}, {Faction::Null, 1}};
    EXPECT_EQ(buffs, expected);
    // A faction whose units all left keeps its entry, at 0.
    ASSERT_EQ(m_factions->RaiderCount().size(), 1U);
    EXPECT_EQ(m_factions->RaiderCount()[0].second, 1);

    m_factions->UpdateDefenderFactions(Faction::Crane, Change::increment);
    EXPECT_EQ(m_factions->IdentifyDefenderFaction().dominantFaction, Faction::Crane);
    EXPECT_EQ(m_factions->ComputeRpsDamage(Faction::Tiger, Faction::Crane, 7), 10);
}

TEST_F(FactionsManagerSceneTest, TheChosenFactionIsStoredAtOnceAndAnUnknownOneReadsAsNone) {
    std::vector<Faction> shown;
    m_factions->OnFactionUpdate.Add(this, [&shown](Faction faction) { shown.push_back(faction); });
    m_factions->LoadProfile();
    m_factions->PostLoadProfile();
    EXPECT_EQ(m_factions->GetFaction(), Faction::Null);

    m_factions->SetFaction(Faction::Monkey);
    m_factions->SetRaidFaction(Faction::Tiger);
    EXPECT_EQ(m_factions->GetRaidFaction(), Faction::Tiger);
    // Nothing is saved explicitly between setting and reloading, so SetFaction itself must have
    // stored Monkey. The raid faction set in between must not replace it.
    m_factions->LoadProfile();
    EXPECT_EQ(m_factions->GetFaction(), Faction::Monkey);
    // Choosing a raid faction goes out through the same event as the player's own, hence Tiger at
    // the end. The second LoadProfile adds no entry.
    const std::vector<Faction> expected = {Faction::Null, Faction::Monkey, Faction::Tiger};
    EXPECT_EQ(shown, expected);

    // Writes straight into the dictionary LoadProfile reads from, as the setter takes only a
    // Faction. A stored number that matches no faction must become Null and not be cast as it is.
    Vorlan::KeyValueStorage::GrabDictionary("vusk:fac")->Set("faction", 7);
    m_factions->LoadProfile();
    EXPECT_EQ(m_factions->GetFaction(), Faction::Null);
}

} // namespace
} // namespace vusk::game
