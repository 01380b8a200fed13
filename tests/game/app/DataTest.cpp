#include "game/app/data/DataLoaders.h"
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

class DataTest : public test::EngineTest {
protected:
    DataTest() {
        Write("data/test/Fruit.yaml", "- {id: apple, price: 1}\n- {id: pear, price: 2}\n- {id: apple, price: 3}");
        Write("data/test/Nuts.yaml", "- {id: hazel, price: 4}");
    }
};

TEST_F(DataTest, RowsAreFoundByIndexAndByTheirFirstExactIdentifier) {
    const auto fruit = ResourceDataLoader().Load<FruitDatabase>("Data/Fruit");
    EXPECT_EQ((*fruit)[2]->price, 3);
    EXPECT_EQ((*fruit)[3], nullptr);
    EXPECT_EQ((*fruit)[-1], nullptr);
    EXPECT_EQ(fruit->GetDefinitionByStringId("apple")->price, 1);
    EXPECT_EQ(fruit->GetDefinitionByStringId("Apple"), nullptr);
    EXPECT_THAT([&] { (*fruit)[1]->Require(false, "too dear"); },
                testing::ThrowsMessage<engine::ContentError>("data/test/Fruit.yaml:2: pear: too dear"));
}

TEST_F(DataTest, ABundleOverridesItsOwnTablesAndTheRestFallBack) {
    const auto bundle = std::make_shared<engine::MemoryContent>();
    bundle->Add("Fruit.yaml", "- {id: apple, price: 99}");
    AssetBundleDataLoader loader(bundle, std::make_shared<ResourceDataLoader>());

    std::shared_ptr<const FruitDatabase> table;
    ASSERT_TRUE(loader.Load("Data/Fruit", table));
    const auto apple = (*table)[0];
    ASSERT_TRUE(loader.Load("Data/Nuts", table));
    EXPECT_EQ(apple->price, 99);
    EXPECT_EQ((*table)[0]->price, 4);

    EXPECT_EQ(loader.Load<FruitDatabase>("Data/Berries"), nullptr);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("ResourceDataLoader missing resource at path: Data/Berries"));
}

} // namespace
} // namespace vusk::game
