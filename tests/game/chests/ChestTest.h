/*
 * Gives the chest tests a common ground: a fake collectable with open state, and a fixture that
 * adds the reward, chest and pending reward managers to those of the economy. The reward manager
 * draws from four vectors of fakes, which tests fill or replace at will, since the sources refer
 * to the vectors themselves. Tables are written as YAML text into the shared table set and loaded
 * from there, so a test can swap one in the middle of its run.
 */
#pragma once

#include "game/economy/EconomyTest.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/RewardManager.h"

namespace vusk::game {

/// A collectable whose state the test sets and reads.
struct FakeCollectable final : ICollectable {
    FakeCollectable(std::string id, game::Rarity rarity, LockState state = LockState::Unlocked)
        : id(std::move(id)), rarity(rarity), state(state) {}

    std::string Id() const override { return id; }
    game::Rarity Rarity() const override { return rarity; }
    // An owned collectable counts as unlocked too, so the three states form a ladder: locked,
    // unlocked, owned.
    bool IsUnlocked() const override { return state == LockState::Unlocked || IsOwned(); }
    bool IsOwned() const override { return state == LockState::Owned; }
    int FirstTimeWeight() const override { return 1; }
    int Weight() const override { return 1; }
    int Level() const override { return level; }
    bool IsLevelMaxed() const override { return level >= maxLevel; }
    void SetLevel(int value) override { level = std::min(value, maxLevel); }
    int Duplicates() const override { return duplicates; }
    void Unlock() override { state = LockState::Unlocked; }
    // The first copy turns an unlocked collectable into an owned one and is used up by that: 3
    // copies leave it owned with 2 duplicates. A locked one ignores copies, so it has to be
    // unlocked first.
    void AddDuplicates(int quantity) override {
        if (state == LockState::Unlocked) {
            state = LockState::Owned;
            --quantity;
        }
        if (state == LockState::Owned) {
            duplicates += quantity;
        }
    }

    std::string id;
    game::Rarity rarity;
    LockState state;
    int level = 1;
    int maxLevel = 10;
    int duplicates = 0;
};

/// The chest managers over the economy's, with collectables made up by the test and tables written in it.
class ChestTest : public EconomyTest {
protected:
    using Collectables = std::vector<std::shared_ptr<FakeCollectable>>;

    ChestTest() {
        m_rewards = &m_managers.AddComponent<RewardManager>();
        m_chests = &m_managers.AddComponent<ChestManager>();
        m_flow = &m_managers.AddComponent<ChestRewardManager>();
        m_profile->Register(m_flow);
        // The sources keep references to the four vectors, which are still empty here; what a test
        // puts into them later is found without another call.
        m_rewards->UseSources(SourceOf(m_monsters), SourceOf(m_traps), SourceOf(m_spells), SourceOf(m_relics));
        Rewards("- {rewardId: fallback, softCurrency: {min: 1, max: 1}}\n"
                "- {rewardId: gems, premiumCurrency: {min: 3, max: 3}}\n");
        Chests("- {chestId: wooden, type: Wooden, rewardId: gems}\n"
               "- {chestId: golden, type: Golden, rewardId: gems}\n");
    }

    // Builds the three functions the reward manager asks: those below their highest level, one by
    // id, and all. The first leaves locked ones in, so skipping them is up to the manager.
    static RewardManager::CollectableSource SourceOf(const Collectables& kind) {
        return {[&kind] {
                    std::vector<std::shared_ptr<ICollectable>> unmaxed;
                    std::ranges::copy_if(kind, std::back_inserter(unmaxed),
                                         [](const auto& collectable) { return !collectable->IsLevelMaxed(); });
                    return unmaxed;
                },
                [&kind](std::string_view id) -> std::shared_ptr<ICollectable> {
                    const auto found = std::ranges::find(kind, id, &FakeCollectable::id);
                    return found != kind.end() ? *found : nullptr;
                },
                [&kind] { return std::vector<std::shared_ptr<ICollectable>>(kind.begin(), kind.end()); }};
    }

    // Replaces the whole table, so rows of the constructor that a test still needs, such as gems,
    // must be written again.
    void Rewards(std::string yaml) {
        m_tables.m_tables["RewardDatabase"] = std::move(yaml);
        m_rewards->LoadData(m_tables);
    }
    void Chests(std::string yaml, std::string tiers = "[]") {
        m_tables.m_tables["ChestDatabase"] = std::move(yaml);
        m_tables.m_tables["PVPChestDatabase"] = std::move(tiers);
        m_chests->LoadData(m_tables);
    }

    /// A content of gems alone.
    static std::shared_ptr<RewardContent> Gems(int gems) { return std::make_shared<RewardContent>(0, gems, 0, 0, 0); }
    double Balance(Currency currency) const { return m_profile->GetWallet(currency).Value(); }

    Collectables m_monsters;
    Collectables m_traps;
    Collectables m_spells;
    Collectables m_relics;
    // Set by the constructor to components that were added to m_managers; the fixture does not
    // delete them.
    RewardManager* m_rewards = nullptr;
    ChestManager* m_chests = nullptr;
    ChestRewardManager* m_flow = nullptr;
};

} // namespace vusk::game
