/*
 * Tests the relic manager on three small relics: one bought freely, one that needs two relics
 * before it, and one that is paid for in shards. The fixture puts the manager together from its
 * template, gives it tables and a maker of counting spells, and fills the prestige wallet with
 * 1000. Tests then buy, level, save and load, and read the result from wallet, relic and spell
 * counter. The later tests cover the relics of an opponent and the check that refuses broken
 * tables.
 */
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterTables.h"
#include "game/economy/ProgressionTest.h"
#include "game/spells/SpellDefinition.h"
#include "vorlan/storage/DictionaryValue.h"

namespace vusk::game {
namespace {

using Vorlan::KeyValueStorage;

/// A relic's spell that counts how often it was started, and says where it works.
struct RelicSpell final : ISpell {
    explicit RelicSpell(std::shared_ptr<const SpellDefinition> row) : row(std::move(row)) {}

    const SpellDefinition& Definition() const override { return *row; }
    bool IsFullSpell() const override { return true; }
    std::string FirstEffectId() const override { return {}; }
    // A relic starts its spell through this call, so the count tells how often the relic was put
    // to work.
    void OnTimer() override {
        ++started;
        running = true;
    }
    void StopAllEffects() override { running = false; }
    void UpdateTime(double deltaTime) override { ran += deltaTime; }
    bool HasOngoingEffects() const override { return running; }
    // The spell has nothing to store; after a load the relic starts it anew.
    bool CanSaveProfile() const override { return false; }
    void SaveProfile(Vorlan::DictionaryValue& /*profileData*/) const override {}
    void LoadProfile(const Vorlan::DictionaryValue* /*profileData*/) override {}

    std::shared_ptr<const SpellDefinition> row;
    int started = 0;
    bool running = false;
    double ran = 0;
};

// The cost list is indexed by the current level: from level 1 to 2 gold costs entry 1, which is 5,
// and from 2 to 3 entry 2, which is 10. The list of tap is one entry short of its highest level on
// purpose. The shard relic has no unlock weight, so a conjure cannot draw it, and its costs are
// counted in shards.
constexpr std::string_view RELICS = R"(
- {relicId: gold, passiveSpellId: home, unlockWeight: 10, maxLevel: 3, upgradeCostLevel: [0, 5, 10]}
- {relicId: tap, passiveSpellId: away, unlockWeight: 10, maxLevel: 3, upgradeCostLevel: [0, 5],
   relicCountPrerequisite: 2}
- {relicId: shard, passiveSpellId: away, isShardBased: true, maxLevel: 3, upgradeCostLevel: [0, 3, 5],
   baseRelicPowerLevel: 2, relicPowerLevelMultiplier: 1.5}
)";

class ArtifactTest : public ProgressionTest {
protected:
    // The members with initialisers below, the profile and the spell table, are ready before this
    // body runs, so the wallet and the spell maker can rely on them.
    ArtifactTest() {
        engine::Instantiate(engine::LoadTemplate("managers/ArtifactManager"), &m_managers);
        m_relics = &Get<ArtifactManager>();
        Use(RELICS);
        WalletOf(Currency::PrestigeCurrency).Add(1000, EconomyTracking::Context::Debug);
    }

    void Use(std::string_view relics, std::string_view prices = "[{relicValue: 1, unlockCost: 10}, "
                                                                "{relicValue: 2, unlockCost: 20}]") {
        ArtifactManager::Tables tables;
        tables.relics = Table<ArtifactDatabase>("ArtifactDatabase", relics);
        tables.prices = Table<ArtifactStoreDatabase>("ArtifactStoreDatabase", prices);
        // The maker keeps a pointer to the fixture and looks the spell row up when it is called,
        // so it must not be used once the fixture is gone.
        m_relics->UseTables(tables, [this](ISpellCaster&, std::string_view id) {
            auto spell = std::make_unique<RelicSpell>(m_spells->GetDefinitionByStringId(id));
            return spell;
        });
    }

    Artifact& Relic(std::string_view id) { return *m_relics->GetArtifactByID(id); }
    // The cast is valid because the maker given in Use creates no other kind of spell.
    static RelicSpell& SpellOf(const Artifact& relic) { return static_cast<RelicSpell&>(relic.Ability()); }
    double Prestige() { return WalletOf(Currency::PrestigeCurrency).Value(); }

    Profile& m_profile = Booted<Profile>();
    ArtifactManager* m_relics = nullptr;
    std::shared_ptr<const SpellDatabase> m_spells = Table<SpellDatabase>("SpellDatabase", R"(
- {spellId: home, targetLocation: PlayersDungeon, trigger: Constant}
- {spellId: away, targetLocation: Global, trigger: Constant})");
};

TEST_F(ArtifactTest, AConjureFindsARelicWhosePrerequisiteIsMetAndChargesByTheOrdinaryRelicsBought) {
    EXPECT_TRUE(m_relics->CanConjure());
    EXPECT_EQ(m_relics->NextArtifactCost(), 10);
    // Only "gold" needs no relic before it, and the shard relic weighs nothing.
    const auto first = m_relics->PurchaseNewArtifact();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Id(), "gold");
    EXPECT_EQ(first->Level(), 1);
    EXPECT_EQ(SpellOf(*first).started, 1);
    EXPECT_EQ(Prestige(), 990);
    EXPECT_EQ(m_relics->MostRecentPurchase(), first);

    // A shard relic granted by a reward counts toward prerequisites, but not toward the price.
    m_relics->AcquireArtifactShard(Relic("shard"));
    EXPECT_EQ(m_relics->NextArtifactCost(), 20);
    const auto second = m_relics->PurchaseNewArtifact();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Id(), "tap");
    // 1000 - 10 - 20; the shard relic cost no prestige.
    EXPECT_EQ(Prestige(), 970);
    // Nothing is left that a conjure could draw, and a further try returns null.
    EXPECT_FALSE(m_relics->CanConjure());
    EXPECT_EQ(m_relics->PurchaseNewArtifact(), nullptr);
    EXPECT_EQ(m_relics->NextArtifactCost(), 0); // the price table has run out
    EXPECT_EQ(m_relics->TotalArtifactsLevel(), 3u);
}

TEST_F(ArtifactTest, AShortWalletBuysNothing) {
    // Leaves 5, less than the first price of 10. Both ways of buying must refuse, and the failed
    // conjure must not leave a most recent purchase behind.
    WalletOf(Currency::PrestigeCurrency).Spend(995, EconomyTracking::Context::Debug);
    EXPECT_EQ(m_relics->PurchaseNewArtifact(), nullptr);
    EXPECT_EQ(m_relics->MostRecentPurchase(), nullptr);
    EXPECT_TRUE(m_relics->OwnedArtifacts().empty());
    EXPECT_EQ(Prestige(), 5);
    EXPECT_FALSE(m_relics->PurchaseArtifact(Relic("gold")));
}

TEST_F(ArtifactTest, LevelsArePaidInPrestigeOrInShardsAndStopAtTheTop) {
    Artifact& gold = Relic("gold");
    EXPECT_FALSE(m_relics->UpgradeArtifact(gold)); // not bought
    m_relics->UnlockArtifact(gold);
    EXPECT_EQ(gold.NextUpgradeCost(), 5);
    EXPECT_TRUE(m_relics->UpgradeArtifact(gold));
    EXPECT_TRUE(m_relics->UpgradeArtifact(gold));
    EXPECT_EQ(gold.Level(), 3);
    // 1000 - 5 - 10: unlocking directly is free, and the two upgrades are paid.
    EXPECT_EQ(Prestige(), 985);
    // Once when it was unlocked and once for each of the two upgrades.
    EXPECT_EQ(SpellOf(gold).started, 3); // the spell starts again at each level
    // At the highest level the upgrade is refused before anything is charged.
    EXPECT_FALSE(m_relics->UpgradeArtifact(gold));
    EXPECT_EQ(Prestige(), 985);

    Artifact& shard = Relic("shard");
    m_relics->UnlockArtifact(shard);
    // Two shards are short of the 3 needed. With two more the upgrade takes 3 of the 4 and leaves
    // 1, and the prestige wallet is not touched.
    shard.AddDuplicates(2);
    EXPECT_EQ(shard.NextUpgradeCost(), 3);
    EXPECT_FALSE(m_relics->UpgradeArtifact(shard));
    shard.AddDuplicates(2);
    EXPECT_TRUE(m_relics->UpgradeArtifact(shard));
    EXPECT_EQ(shard.Duplicates(), 1);
    EXPECT_EQ(Prestige(), 985);
    EXPECT_FLOAT_EQ(m_relics->CalculateRelicPowerLevel(), 6);

    // A step past the end of the cost list cannot be paid.
    Artifact& tap = Relic("tap");
    m_relics->UnlockArtifact(tap);
    m_relics->LevelArtifact(tap);
    // At level 2 the next cost would be entry 2, but the list [0, 5] ends at entry 1. The relic is
    // below its highest level of 3, so the missing price is what stops the upgrade.
    EXPECT_EQ(tap.NextUpgradeCost(), Artifact::UNAFFORDABLE);
    EXPECT_FALSE(m_relics->UpgradeArtifact(tap));
}

TEST_F(ArtifactTest, ARestartKeepsLevelsAndShardsAndSortsTheRelicsIntoBoughtAndNot) {
    m_relics->UnlockArtifact(Relic("gold"));
    m_relics->UpgradeArtifact(Relic("gold"));
    Relic("shard").AddDuplicates(5); // not bought yet

    SaveAndLoad(*m_relics);
    EXPECT_EQ(Relic("gold").Level(), 2);
    // Started by the unlock, by the upgrade and by the load; the counter goes on because the load
    // works on the same relic object.
    EXPECT_EQ(SpellOf(Relic("gold")).started, 3);
    // Shards may gather before a relic is owned. They are kept over the load but neither raise its
    // level nor make it owned.
    EXPECT_EQ(Relic("shard").Level(), 0);
    EXPECT_EQ(Relic("shard").Duplicates(), 5);
    ASSERT_EQ(m_relics->OwnedArtifacts().size(), 1u);
    EXPECT_EQ(m_relics->NotOwnedArtifacts().size(), 2u);
    // A relic that is not owned must not have its spell started by a load.
    EXPECT_EQ(SpellOf(Relic("tap")).started, 0);
}

TEST_F(ArtifactTest, AnOpponentsRelicsComeFromTheirRecordAndAreNeverStored) {
    m_relics->UnlockArtifact(Relic("gold"));
    const auto* records = &m_relics->SaveUserState();
    // Repeated calls fill the same list again instead of adding to it, so it still holds one
    // record and a pointer to it stays good between calls.
    EXPECT_EQ(&m_relics->SaveUserState(), records);
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ(records->front().id, "gold");
    EXPECT_EQ(records->front().lvl, 1);

    // A relic that works in its owner's dungeon is held to the owner's player level.
    ASSERT_TRUE(m_relics->LoadRemoteDungeon({.level = 2, .rel = {{"gold", 3}, {"tap", 3}}}));
    const auto& opponent = m_relics->OpponentArtifacts();
    ASSERT_EQ(opponent.size(), 2u);
    EXPECT_EQ(opponent[0]->Level(), 2);
    EXPECT_EQ(opponent[1]->Level(), 3);
    EXPECT_EQ(opponent[0]->Team(), Teams::Enemy);
    EXPECT_EQ(SpellOf(*opponent[0]).started, 1);
    opponent[0]->AddDuplicates(4);
    // Saving an opponent's relic must write nothing. It has the same id as the player's own gold,
    // so a write would replace the stored level 1 with 2.
    opponent[0]->SaveProfile();
    EXPECT_EQ(KeyValueStorage::GetValue<int>("ART-gold"), 1);
    // The key for duplicates may not exist at all, which is why its presence is asked first; what
    // must not be there is the opponent's 4.
    EXPECT_FALSE(KeyValueStorage::Contains("ART-gold_d") && KeyValueStorage::GetValue<int>("ART-gold_d") == 4);

    // One unknown id is enough to refuse the whole record.
    EXPECT_FALSE(m_relics->LoadRemoteDungeon({.level = 2, .rel = {{"gold", 1}, {"nonesuch", 1}}}));
    m_relics->RestoreLocalDungeon();
    EXPECT_TRUE(m_relics->OpponentArtifacts().empty());
    EXPECT_EQ(Relic("gold").Team(), Teams::Player);
}

TEST_F(ArtifactTest, TheContentCheckRefusesRelicTablesThatBreakTheGameQuietly) {
    EXPECT_NO_THROW(m_relics->CheckContent());

    CharacterTables spells;
    spells.spells = Table<SpellDatabase>("SpellDatabase", R"(
- {spellId: gold, targetLocation: Global, spellEffectId1: gold}
- {spellId: gold_room, targetLocation: Room, spellEffectId1: gold}
- {spellId: prestige, targetLocation: Global, spellEffectId1: prestige}
- {spellId: thin, targetLocation: Global, spellEffectId1: thin})");
    spells.spellEffects = Table<SpellEffectDatabase>("SpellEffectDatabase", R"(
- {spellEffectId: gold, goldProductionMultiplier: 1.1}
- {spellEffectId: thin, goldProductionMultiplier: 0.25}
- {spellEffectId: prestige, dungeonDollarPrestigeMultiplier: 0.1})");
    // Takes the spell tables by reference, so the changes made to them further down reach later
    // calls. The visuals know relic "a" alone, and there is one price unless a caller gives more.
    const auto check = [&](std::string_view relic, std::string_view prices = "[{relicValue: 1, unlockCost: 1}]") {
        ArtifactManager::Tables tables;
        tables.relics = Table<ArtifactDatabase>("ArtifactDatabase", relic);
        tables.prices = Table<ArtifactStoreDatabase>("ArtifactStoreDatabase", prices);
        tables.visuals = Table<ArtifactVisualDatabase>("ArtifactVisualDatabase", "[{artifactId: a}]");
        ArtifactManager::CheckTables(tables, &spells);
    };
    EXPECT_NO_THROW(
        check("[{relicId: a, passiveSpellId: gold, unlockWeight: 1, maxLevel: 2, upgradeCostLevel: [0, 1]}]"));
    // In order, the rows have: a cost list too short for level 3; a highest level of 0; a shard
    // relic that can be conjured as well; a relic with neither weight nor shards, which could not
    // be obtained; no visual; an unknown spell; a spell that works on a room; an effect with a
    // prestige multiplier instead of a gold one; and a gold multiplier of 0.25, where the accepted
    // row has 1.1.
    for (const std::string_view broken : {
             "[{relicId: a, passiveSpellId: gold, unlockWeight: 1, maxLevel: 3, upgradeCostLevel: [0, 1]}]",
             "[{relicId: a, passiveSpellId: gold, unlockWeight: 1, maxLevel: 0}]",
             "[{relicId: a, passiveSpellId: gold, isShardBased: true, unlockWeight: 1, maxLevel: 1, "
             "upgradeCostLevel: [0]}]",
             "[{relicId: a, passiveSpellId: gold, maxLevel: 1, upgradeCostLevel: [0]}]",
             "[{relicId: b, passiveSpellId: gold, unlockWeight: 1, maxLevel: 1, upgradeCostLevel: [0]}]",
             "[{relicId: a, passiveSpellId: nonesuch, unlockWeight: 1, maxLevel: 1, upgradeCostLevel: [0]}]",
             "[{relicId: a, passiveSpellId: gold_room, unlockWeight: 1, maxLevel: 1, upgradeCostLevel: [0]}]",
             "[{relicId: a, passiveSpellId: prestige, unlockWeight: 1, maxLevel: 1, upgradeCostLevel: [0]}]",
             "[{relicId: a, passiveSpellId: thin, unlockWeight: 1, maxLevel: 1, upgradeCostLevel: [0]}]",
         }) {
        EXPECT_ANY_THROW(check(broken)) << broken;
    }
    // Two relics to conjure need two prices.
    EXPECT_ANY_THROW(
        check("[{relicId: a, passiveSpellId: gold, unlockWeight: 1, maxLevel: 1, upgradeCostLevel: [0]},"
              " {relicId: a, passiveSpellId: gold, unlockWeight: 1, maxLevel: 1, upgradeCostLevel: [0]}]"));

    // A relic whose bonus grows by a curve needs the curve up to one level past the relic's highest.
    spells.spellEffects = Table<SpellEffectDatabase>(
        "SpellEffectDatabase", "[{spellEffectId: gold, goldProductionMultiplier: 1.1, customScaleId: rising}]");
    constexpr std::string_view relic =
        "[{relicId: a, passiveSpellId: gold, unlockWeight: 1, maxLevel: 2, upgradeCostLevel: [0, 1]}]";
    // The highest level is 2, so the curve is needed up to index 3. Four values reach it; the
    // three values below end at index 2 and are refused.
    spells.scales = Table<ScaleDatabase>("ScaleDatabase", "[{id: rising, scale: [1, 1, 1.5, 2]}]");
    EXPECT_NO_THROW(check(relic));
    spells.scales = Table<ScaleDatabase>("ScaleDatabase", "[{id: rising, scale: [1, 1, 1.5]}]");
    EXPECT_ANY_THROW(check(relic));
}

} // namespace
} // namespace vusk::game
