/*
 * Checks how the registry builds managers from a list of templates and scene nodes, starts them,
 * feeds them time and data, shuts them down and finds them by class. Small components write each
 * call into one shared log, so a test can compare the whole order of events across managers.
 * Creation comes first, then initialisation, and lookups by class work on what has been entered.
 * Failures are read back from the engine's reported errors.
 */
#include "game/app/managers/ManagerRegistry.h"
#include "engine/content/TypeRegistry.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/data/DataManager.h"
#include "game/app/managers/UpdatableManager.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using engine::Node;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// One list for all Tickers, so that the order of its entries is the order between managers and not
// just within one.
std::vector<std::string>& Calls() {
    return engine::Global<std::vector<std::string>>();
}

/// Says in Calls what the life cycle asks of it.
struct Ticker final : engine::Component, IInitialised, IUpdatable, IDataLoadable {
    void Initialise() override { Calls().push_back("initialise " + Name()); }
    void Shutdown() override { Calls().push_back("shut down " + Name()); }
    void UpdateTime(double /*deltaTime*/) override {}
    // Only time that is added gets logged. The update above stays silent, so the log holds nothing
    // that depends on the number of frames.
    void AddTime(double /*deltaTime*/) override { Calls().push_back("time " + Name()); }
    void LoadData(IDataLoader& /*loader*/) override { Calls().push_back("data " + Name()); }
};

// Throws from its start, to show what happens to the managers after it in the list.
struct Stubborn final : engine::Component, IInitialised {
    void Initialise() override { throw std::runtime_error("will not start"); }
    void Shutdown() override {}
};

// Known to the type registry but never put on a node, so that a search for it has to miss.
struct Absent final : engine::Component {};

class ManagerRegistryTest : public test::EngineTest {
protected:
    ManagerRegistryTest() {
        // The templates below name their components by class, so these types are registered before
        // a template is loaded.
        m_engine->Types().Add<Ticker, Stubborn, Absent, UpdatableManager, DataManager>();
        Write("templates/test/Clocks.yaml", R"yaml(
Ticker: {}
children:
  Second: {Ticker: {}}
  Asleep: {active: false, Ticker: {}}
)yaml");
        Write("templates/test/Stubborn.yaml", "Stubborn: {}");
        Write("templates/test/Last.yaml", "Ticker: {}");
    }

    // Keeps the order of the names, which is the order in which the tests expect the managers to
    // start.
    std::vector<engine::Ref<Node>> Templates(std::initializer_list<const char*> names) {
        std::vector<engine::Ref<Node>> templates;
        for (const char* name : names) {
            templates.emplace_back(&engine::LoadTemplate(name));
        }
        return templates;
    }

    Node& m_root = Node::Create("App");
    ManagerRegistry m_registry;
};

TEST_F(ManagerRegistryTest, ANodeOfTheSceneInTheListIsTakenAsItIsInItsPlace) {
    Node& early = Node::Create("Early");
    early.AddComponent<Ticker>();
    std::vector<engine::Ref<Node>> list = Templates({"test/Last"});
    // Put at the front, ahead of a template, so that a node handled after the templates would show
    // up as a wrong order in the log.
    list.insert(list.begin(), engine::Ref<Node>(&early));

    m_registry.CreateManagers(list, m_root);
    m_registry.InitialiseManagers(nullptr, nullptr, nullptr);

    // The very node, not a copy of it, now under App and first to start.
    EXPECT_EQ(early.Parent(), &m_root);
    // Early itself and the one copy made from the template; a third child would mean that Early
    // had been copied too.
    EXPECT_EQ(m_root.Children().size(), 2U);
    EXPECT_THAT(Calls(), ElementsAre("initialise Early", "initialise Last"));
}

TEST_F(ManagerRegistryTest, ManagersTakePartInTheOrderOfTheirTemplatesAndTrees) {
    m_registry.CreateManagers(Templates({"test/Clocks", "test/Last"}), m_root);
    // The clock and the data manager are made by hand after the templates, and handed to the
    // registry below, which connects the Tickers to them.
    auto& clock = Node::Create("Clock", &m_root).AddComponent<UpdatableManager>();
    auto& data = Node::Create("Data", &m_root).AddComponent<DataManager>();

    m_registry.InitialiseManagers(&clock, nullptr, &data);
    clock.AddTime(5);
    ResourceDataLoader loader;
    data.LoadData(loader);
    // Managers shut down in the order in which they started, not in reverse.
    m_registry.Shutdown(&clock, nullptr, &data);
    // Adds nothing to the log: after the shutdown the clock no longer reaches the Tickers.
    clock.AddTime(5);

    // The inactive child takes no part.
    EXPECT_THAT(Calls(), ElementsAre("initialise Clocks", "initialise Second", "initialise Last", "time Clocks",
                                     "time Second", "time Last", "data Clocks", "data Second", "data Last",
                                     "shut down Clocks", "shut down Second", "shut down Last"));
}

TEST_F(ManagerRegistryTest, AManagerThatFailsToStartIsReportedAndTheOthersStart) {
    // The failing template stands first, so Last starts only if the exception is caught for each
    // manager separately.
    m_registry.CreateManagers(Templates({"test/Stubborn", "test/Last"}), m_root);
    m_registry.InitialiseManagers(nullptr, nullptr, nullptr);
    EXPECT_THAT(Calls(), ElementsAre("initialise Last"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("InitialiseManagerException will not start")));
}

TEST_F(ManagerRegistryTest, AClassIsFoundByItsExactTypeAndAMissingOneIsReportedOnlyOnEntry) {
    m_registry.CreateManagers(Templates({"test/Clocks"}), m_root);
    // Enter searches the tree below the given node and records what it finds; the lookups that
    // follow read that record.
    const Ticker* ticker = m_registry.Enter<Ticker>(m_root);
    // By class and by the class's slot, as the game's lookups go, the answer is the same.
    EXPECT_EQ(m_registry.Get(typeid(Ticker)), ticker);
    EXPECT_EQ(m_registry.Get<Ticker>(), ticker);
    // Ticker derives from Component, yet asking for the base gives null, since a base class is no
    // match.
    EXPECT_EQ(m_registry.Get(typeid(engine::Component)), nullptr);
    // Not entered, hence null. The errors taken below show that this lookup reported nothing.
    EXPECT_EQ(m_registry.Get<Stubborn>(), nullptr);

    // The failed entry makes the one report. Later lookups of the same class give null in silence,
    // as the empty error list confirms.
    EXPECT_EQ(m_registry.Enter<Absent>(m_root), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("GetManagerReferenceException Could not find: Absent")));
    EXPECT_EQ(m_registry.Get(typeid(Absent)), nullptr);
    EXPECT_EQ(m_registry.Get<Absent>(), nullptr);
    EXPECT_THAT(TakeErrors(), IsEmpty());

    // Entering again replaces, and a manager that is destroyed is no longer given.
    Ticker& other = Node::Create("Other", &m_root).AddComponent<Ticker>();
    m_registry.Enter(&other);
    EXPECT_EQ(m_registry.Get<Ticker>(), &other);
    // The frames after this let the destruction take effect. The lookups then give null and do not
    // fall back on the first Ticker, which is still in the tree.
    other.GetNode().Destroy();
    Frames();
    EXPECT_EQ(m_registry.Get<Ticker>(), nullptr);
    EXPECT_EQ(m_registry.Get(typeid(Ticker)), nullptr);
}

} // namespace
} // namespace vusk::game
