/*
 * Checks how data tables are read, looked up and replaced. ResourceDataLoader reads the built-in
 * tables, AssetBundleDataLoader puts a bundle's tables over them, and DataManager passes a loader
 * to each registered Shelf. When one Shelf throws, DataManager loads them all again from the
 * built-in tables, so bundled and built-in data never mix after a refusal.
 */
#include "engine/content/TypeRegistry.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/data/DataManager.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

struct FruitDefinition final : DatabaseDefinition {
    static void Describe(engine::Type<FruitDefinition>& type) {
        type.Field("id", &FruitDefinition::id).Field("price", &FruitDefinition::price);
    }
    std::string ID() const override { return id; }

    std::string id;
    int price = 0;
};
using FruitDatabase = Database<FruitDefinition>;

/// Reads one table, as a manager does, and refuses prices that would break the game.
template <int Which>
struct Shelf final : engine::Component, IDataLoadable {
    // Fills the table first and checks it afterwards, so a refused table is already in place when
    // Require throws. A price of 99 fails the check, 49 would pass.
    void LoadData(IDataLoader& loader) override {
        loader.Load(Which == 0 ? "Data/Fruit" : "Data/Nuts", table);
        for (const auto& row : *table) {
            row->Require(row->price < 50, "priced beyond reach");
        }
    }
    std::shared_ptr<const FruitDatabase> table;
};

class DataTest : public test::EngineTest {
protected:
    DataTest() {
        // The second apple is deliberate: a lookup by identifier must give the first one, at price
        // 1, while index 2 still reaches the other, at price 3.
        Write("data/test/Fruit.yaml", "- {id: apple, price: 1}\n- {id: pear, price: 2}\n- {id: apple, price: 3}");
        Write("data/test/Nuts.yaml", "- {id: hazel, price: 4}");
    }
};

TEST_F(DataTest, RowsAreFoundByIndexAndByTheirFirstExactIdentifier) {
    const auto fruit = ResourceDataLoader().Load<FruitDatabase>("Data/Fruit");
    EXPECT_EQ((*fruit)[2]->price, 3);
    // An index outside the table, on either side, gives null instead of failing.
    EXPECT_EQ((*fruit)[3], nullptr);
    EXPECT_EQ((*fruit)[-1], nullptr);
    EXPECT_EQ(fruit->GetDefinitionByStringId("apple")->price, 1);
    EXPECT_EQ(fruit->GetDefinitionByStringId("Apple"), nullptr);
    // The row at index 1 is reported as 2, since the message counts from one, followed by the
    // row's identifier.
    EXPECT_THAT([&] { (*fruit)[1]->Require(false, "too dear"); },
                testing::ThrowsMessage<engine::ContentError>("data/test/Fruit.yaml:2: pear: too dear"));
}

TEST_F(DataTest, ABundleOverridesItsOwnTablesAndTheRestFallBack) {
    const auto bundle = std::make_shared<engine::MemoryContent>();
    // A bundle names its tables without the "Data/" part of the path that is asked for.
    bundle->Add("Fruit.yaml", "- {id: apple, price: 99}");
    AssetBundleDataLoader loader(bundle, std::make_shared<ResourceDataLoader>());

    std::shared_ptr<const FruitDatabase> table;
    ASSERT_TRUE(loader.Load("Data/Fruit", table));
    const auto apple = (*table)[0];
    // Points the same variable at another table. The apple taken before must keep its price, which
    // is read only after this.
    ASSERT_TRUE(loader.Load("Data/Nuts", table));
    EXPECT_EQ(apple->price, 99);
    EXPECT_EQ((*table)[0]->price, 4);

    // Neither the bundle nor the fallback has this table, so the result is null and the fallback
    // logs a single error.
    EXPECT_EQ(loader.Load<FruitDatabase>("Data/Berries"), nullptr);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("ResourceDataLoader missing resource at path: Data/Berries"));
}

TEST_F(DataTest, ABundleThatAManagerRefusesGivesWayToTheBuiltInTablesForEveryone) {
    m_engine->Types().Add<DataManager, Shelf<0>, Shelf<1>>();
    auto& root = engine::Node::Create("Data");
    auto& data = root.AddComponent<DataManager>();
    auto& nuts = root.AddComponent<Shelf<1>>();
    auto& fruit = root.AddComponent<Shelf<0>>();
    // The order matters to the test: the nuts accept their bundled price of 7 before the fruit
    // refuses 99, so going back to 4 shows that a manager already served is reloaded too.
    data.Register(&nuts);
    data.Register(&fruit);

    const auto bundle = std::make_shared<engine::MemoryContent>();
    bundle->Add("Nuts.yaml", "- {id: hazel, price: 7}");
    bundle->Add("Fruit.yaml", "- {id: apple, price: 99}");
    ResourceDataLoader builtIn;
    AssetBundleDataLoader loader(bundle, std::make_shared<ResourceDataLoader>());
    data.LoadData(loader, builtIn);

    EXPECT_EQ((*nuts.table)[0]->price, 4);
    EXPECT_EQ((*fruit.table)[0]->price, 1);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("LoadDataException")));

    // A bundle that does not even read as a table is refused the same way.
    bundle->Add("Fruit.yaml", "- {id: [apple");
    // The broken text has taken the place of the earlier Fruit.yaml in the same bundle, which the
    // loader still holds.
    data.LoadData(loader, builtIn);
    EXPECT_EQ((*fruit.table)[0]->price, 1);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("LoadDataException")));
}

} // namespace
} // namespace vusk::game
