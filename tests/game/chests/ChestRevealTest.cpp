/*
 * Checks the order in which the chest screen reveals a reward, and how it sorts collectables. A
 * test fills the fixture's vectors, and the screen reads them through lookups by id. Order runs a
 * content through the screen's queue and keeps just the type of each step, to be compared with an
 * expected list. Sorting is called directly, on a long list that mixes owned, new and unknown ids.
 */
#include "game/chests/ChestTest.h"
#include "game/rewards/chests/views/ChestOpenScreen.h"

namespace vusk::game {
namespace {

using Type = PendingRewardType;

/// Looks the reveal's collectables up among a few made for the test.
class ChestRevealTest : public ChestTest {
protected:
    ChestOpenScreen::CollectableLookups Lookups() {
        // The inner function holds a reference to the fixture's vector, so it sees what the vector
        // holds when it is called and must not outlive the fixture. An id that is not there gives
        // null.
        const auto of = [](Collectables& kind) {
            return [&kind](const std::string& id) -> std::shared_ptr<ICollectable> {
                const auto found = std::ranges::find(kind, id, &FakeCollectable::id);
                return found != kind.end() ? *found : nullptr;
            };
        };
        return {of(m_monsters), of(m_traps), of(m_spells), of(m_relics)};
    }
    static CharacterReward One(std::string id) { return CharacterReward(std::move(id), {}, 1, 0, {}); }
    std::vector<Type> Order(const RewardContent& content, bool isAudit = false) {
        std::vector<Type> types;
        for (const PendingReward& step : ChestOpenScreen::PopulateRewardsQueue(content, isAudit, Lookups())) {
            types.push_back(step.Type);
        }
        return types;
    }
};

TEST_F(ChestRevealTest, NewFindsComeFirstByRarityThenPetsDuplicatesShardsAndCurrencies) {
    m_monsters = {std::make_shared<FakeCollectable>("slime", Rarity::Common),
                  std::make_shared<FakeCollectable>("dragon", Rarity::Epic, LockState::Owned)};
    m_traps = {std::make_shared<FakeCollectable>("saw", Rarity::Rare),
               std::make_shared<FakeCollectable>("pit", Rarity::Common)};
    m_spells = {std::make_shared<FakeCollectable>("bolt", Rarity::Common)};
    m_relics = {std::make_shared<FakeCollectable>("crown", Rarity::None, LockState::Owned)};
    // Gold of 0.4 still gets a step, while zero gems get none. The dragon is epic but owned, so it
    // falls behind even the common new finds. The pig has no lookup and shows as new.
    RewardContent content(0.4, 0, 2, 1, 0, {One("dragon"), One("slime"), One("ghost")}, {One("pit"), One("saw")},
                          {One("bolt")}, {One("pig")}, {One("crown")});
    EXPECT_EQ(Order(content), (std::vector<Type>{Type::NewTrap, Type::NewCharacter, Type::NewTrap, Type::NewSpellCard,
                                                 Type::NewPet, Type::DuplicateCharacter, Type::DuplicateArtifactShard,
                                                 Type::SoftCurrency, Type::PrestigeCurrency, Type::RaidKeyCurrency}))
        << "a rare trap before a common monster, a monster before a trap of its rarity, the unknown ghost left out";

    // One step is for the chest's own prestige of 3, the other for the audit.
    EXPECT_EQ(Order(RewardContent(0, 0, 3, 0, 0), true),
              (std::vector<Type>{Type::PrestigeCurrency, Type::PrestigeCurrency}))
        << "an audit's chest adds what the audit earned, even nothing";
    EXPECT_TRUE(Order(RewardContent()).empty());
}

TEST_F(ChestRevealTest, SortingIsAStrictOrderEvenAmongUnknownIds) {
    m_monsters = {std::make_shared<FakeCollectable>("owned", Rarity::Epic, LockState::Owned),
                  std::make_shared<FakeCollectable>("new", Rarity::Common)};
    RewardContent::List rewards;
    for (int i = 0; i < 40; ++i) {
        // Of the 40 entries, 14 are owned (0, 3, up to 39), 13 are new and 13 unknown, the last
        // being unknown38. Sorted, the unknown fill indexes 0 to 12, the new 13 to 25 and the
        // owned 26 to 39.
        rewards.push_back(One(i % 3 == 0 ? "owned" : i % 3 == 1 ? "new" : "unknown" + std::to_string(i)));
    }
    ChestOpenScreen::SortCollectables(rewards, Lookups().defender);
    EXPECT_EQ(rewards[0].ID, "unknown2");
    EXPECT_EQ(rewards[12].ID, "unknown38") << "the unknown keep their order among themselves";
    EXPECT_EQ(rewards[13].ID, "new");
    EXPECT_EQ(rewards.back().ID, "owned");
}

} // namespace
} // namespace vusk::game
