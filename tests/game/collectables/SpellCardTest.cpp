/*
 * Runs spell cards and their manager on small inline tables, from the first copy of a card through
 * levelling, saving, unlocking and the content check. The fixture hands the tables to the manager
 * together with a factory that gives the cards a counting spell, so a test can read what reached
 * the spell without real spell effects. Cards are fetched by id from the manager and changed
 * directly, while the stored side is reached through the key-value store under each card's profile
 * key. A card has to be unlocked before copies count, and the first copy is used up in owning it.
 */
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/CharacterTables.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/economy/ProgressionTest.h"
#include "vorlan/storage/DictionaryValue.h"

namespace vusk::game {
namespace {

using Vorlan::KeyValueStorage;

/// A card's spell that counts how often the player cast it.
struct CardSpell final : ISpell {
    bool IsFullSpell() const override { return true; }
    std::string FirstEffectId() const override { return {}; }
    void OnTimer() override {}
    void StopAllEffects() override { ++stopped; }
    void UpdateTime(double deltaTime) override { ran += deltaTime; }
    bool HasOngoingEffects() const override { return false; }
    bool CanSaveProfile() const override { return true; }
    void SaveProfile(Vorlan::DictionaryValue& profileData) const override { profileData.BulkSet("Cast", casts); }
    void LoadProfile(const Vorlan::DictionaryValue* profileData) override {
        // A load without a record leaves -1, which can't be mistaken for a stored count of 0.
        casts = profileData ? profileData->Get<int>("Cast") : -1;
    }
    void PlayerCast() override { ++casts; }
    void RecalculateLevelMultipliers() override { ++recalculated; }

    int casts = 0;
    int stopped = 0;
    int recalculated = 0;
    double ran = 0;
};

// Level 4 carries no costs or multipliers; it is the row past the highest level of a card with
// maxLevel 3. The content check below accepts maxLevel 3 with these four rows and refuses maxLevel
// 4.
constexpr std::string_view LEVELS = R"(
- {spellCardLevel: 1, nextLevelCostCommon: 2, nextLevelCostRare: 3, spellDamageMinMultiplier: 1,
   spellDamageMaxMultiplier: 1, spellHealthMultiplier: 1}
- {spellCardLevel: 2, nextLevelCostCommon: 4, nextLevelCostRare: 5, spellDamageMinMultiplier: 1.5,
   spellDamageMaxMultiplier: 2, spellHealthMultiplier: 1.5, powerLevelMultiplier: 2}
- {spellCardLevel: 3, nextLevelCostCommon: 6, nextLevelCostRare: 7}
- {spellCardLevel: 4})";

class SpellCardTest : public ProgressionTest {
protected:
    SpellCardTest() {
        engine::Instantiate(engine::LoadTemplate("managers/SpellCardManager"), &m_managers);
        m_cards = &Get<SpellCardManager>();
        SpellCardManager::Tables tables;
        tables.cards = Table<SpellCardDatabase>("SpellCardDatabase", R"(
- {spellCardId: first, rarity: Common, maxLevel: 3, spellId: s, canBeOwned: true, baseSpellDamageMin: 10,
   baseSpellDamageMax: 11, baseSpellHealth: 100, basePowerLevel: 20}
- {spellCardId: hidden, rarity: Common, maxLevel: 3, spellId: s}
- {spellCardId: second, rarity: Rare, maxLevel: 9, spellId: s, canBeOwned: true}
- {spellCardId: third, rarity: Rare, maxLevel: 3, spellId: s, canBeOwned: true})");
        tables.levels = Table<SpellCardLevelDatabase>("SpellCardLevelDatabase", LEVELS);
        tables.unlocks = Table<SpellCardUnlockDatabase>("SpellCardUnlockDatabase", R"(
- {spellCardId: first, locationUnlock: L000, weight: 3, firstTimeWeight: 7}
- {spellCardId: second, locationUnlock: L001})");
        // The factory ignores the caster and the spell id, so the spell of each card here is a
        // CardSpell whatever its row names. SpellOf depends on that.
        m_cards->UseTables(tables, [](ISpellCaster&, std::string_view) { return std::make_unique<CardSpell>(); });
    }

    SpellCard& Card(std::string_view id) { return *m_cards->GetSpellCardByStringId(id); }
    // The cast is unchecked and holds only because the fixture's factory makes nothing but
    // CardSpell.
    static CardSpell& SpellOf(const SpellCard& card) { return static_cast<CardSpell&>(card.ActiveSpell()); }
    /// Loads the card from what the store holds under its key.
    SpellCard& Reloaded(std::string_view id) {
        Card(id).LoadProfile();
        return Card(id);
    }

    // As a member initialiser this runs before the constructor body, so the profile is up before
    // the manager is instantiated.
    Profile& m_profile = Booted<Profile>();
    SpellCardManager* m_cards = nullptr;
};

TEST_F(SpellCardTest, TheFirstCopyOwnsAnAvailableCardAndALockedOneIgnoresCopies) {
    SpellCard& card = Card("first");
    EXPECT_EQ(m_cards->SpellCards().size(), 3u); // the row that cannot be owned makes no card
    EXPECT_EQ(card.FirstTimeWeight(), 7);
    card.LoadProfile(); // nothing stored: locked
    card.AddDuplicates(3);
    EXPECT_FALSE(card.IsOwned());
    EXPECT_EQ(card.Duplicates(), 0);

    card.Unlock();
    int news = 0;
    int duplicates = 0;
    int managerNews = 0;
    card.NewStatusChanged.Add(this, [&news] { ++news; });
    card.DuplicatesChanged.Add(this, [&duplicates] { ++duplicates; });
    m_cards->OnNewStatusChanged.Add(this, [&managerNews] { ++managerNews; });
    // Of the three copies one turns the unlocked card into an owned one and two remain as
    // duplicates. The listeners were added after the unlock, and each hears one call for the whole
    // batch, not one for each copy.
    card.AddDuplicates(3);
    EXPECT_TRUE(card.IsOwned());
    EXPECT_TRUE(card.IsNew());
    EXPECT_EQ(card.Duplicates(), 2);
    EXPECT_EQ(news, 1);
    EXPECT_EQ(duplicates, 1);
    EXPECT_EQ(managerNews, 1);

    EXPECT_EQ(m_cards->NewSpellCardCount(true), 1);
    // Seeing the collection clears only the count asked for with true. The card itself stays new,
    // and still counts with false, until ClearNewFlag.
    m_cards->MarkAllSeenInCollection();
    EXPECT_EQ(m_cards->NewSpellCardCount(true), 0);
    EXPECT_EQ(m_cards->NewSpellCardCount(false), 1);
    card.ClearNewFlag();
    EXPECT_EQ(m_cards->NewSpellCardCount(false), 0);
}

TEST_F(SpellCardTest, LevellingSpendsTheCopiesOfItsRarityAndStopsAtTheTop) {
    SpellCard& card = Card("first");
    card.Unlock();
    // One copy goes into owning the card, which leaves exactly the 2 that a common card pays at
    // level 1.
    card.AddDuplicates(3);
    EXPECT_EQ(card.DuplicatesRequiredForNextLevel(), 2);
    EXPECT_EQ(m_cards->ReadyToLevelSpellCardCount(), 1);
    std::vector<int> purchased;
    m_cards->OnSpellCardPurchased.Add(this, [&purchased](SpellCard&, int amount) { purchased.push_back(amount); });
    card.LevelUp();
    EXPECT_EQ(card.Level(), 2);
    EXPECT_EQ(card.Duplicates(), 0);
    EXPECT_EQ(SpellOf(card).recalculated, 1);
    EXPECT_EQ(purchased, std::vector{1});
    // Level 2 multiplies the base values of the row: 10 * 1.5 = 15, 11 * 2 = 22, 100 * 1.5 = 150
    // and 20 * 2 = 40.
    EXPECT_EQ(card.DetermineMinDamage(), 15);
    EXPECT_EQ(card.DetermineMaxDamage(), 22);
    EXPECT_EQ(card.MaxHealth(), 150);
    EXPECT_FLOAT_EQ(card.DeterminePowerLevel(), 40);

    // The step from level 2 to 3 costs 4 of these 100 copies, so 96 are left when the card reaches
    // its maxLevel of 3.
    card.AddDuplicates(100);
    card.LevelUp();
    EXPECT_EQ(card.Level(), 3);
    EXPECT_FALSE(card.CanLevelUp()); // at the top, whatever the copies
    card.LevelUp();
    EXPECT_EQ(card.Level(), 3);
    // The total is made of the 96 copies still held and the common costs in the rows of levels 1,
    // 2 and 3, which gives 108.
    EXPECT_EQ(card.CalculateTotalDuplicatesAcquired(), 96 + 2 + 4 + 6);
}

TEST_F(SpellCardTest, ARestartKeepsACardAndItsSpellsCastTimes) {
    SpellCard& card = Card("first");
    card.Unlock();
    // One copy owns the card and four remain; the level-up spends 2, so the record to be restored
    // holds level 2 and 2 duplicates.
    card.AddDuplicates(5);
    card.LevelUp();
    card.CastSpell();
    m_cards->SaveProfile();
    // The level and the cast count are changed in memory after the save, so the expectations below
    // can pass only if the load really brings the stored values back.
    card.SetLevel(1);
    SpellOf(card).casts = 0;
    m_cards->LoadProfile();
    EXPECT_EQ(card.Level(), 2);
    EXPECT_EQ(card.Duplicates(), 2);
    EXPECT_TRUE(card.IsOwned());
    EXPECT_TRUE(card.IsNew());
    EXPECT_EQ(SpellOf(card).casts, 1);
    // The save above covered the whole manager, so any record of this card has to go before the
    // case of an empty store can be tried.
    KeyValueStorage::Remove(Card("second").ProfileKey());
    EXPECT_EQ(Reloaded("second").GetLockState(), LockState::Locked); // nothing stored for it
}

TEST_F(SpellCardTest, AStoredOrReceivedLevelOutsideTheTableIsBroughtInside) {
    // "second" may reach 9, but the level table ends at 4.
    for (const auto [stored, expected] : {std::pair{99, 4}, {5, 4}, {0, 1}, {-3, 1}, {3, 3}}) {
        KeyValueStorage::SetDictionary("SPC-second", {{"Level", stored}, {"LockState", 3}});
        EXPECT_EQ(Reloaded("second").Level(), expected) << stored;
        EXPECT_NE(Card("second").GetLevelData(), nullptr) << stored;
        // The same number now goes in through SetLevel, since the limits must hold for a level
        // that doesn't come from the store too.
        Card("second").SetLevel(stored);
        EXPECT_EQ(Card("second").Level(), expected) << stored;
    }
    // Missing entries take their defaults: level 1, and no lock state at all.
    KeyValueStorage::SetDictionary("SPC-third", {{"Duplicates", 4}});
    // A record without a lock state gives None, unlike a missing record, which gives Locked.
    EXPECT_EQ(Reloaded("third").Level(), 1);
    EXPECT_EQ(Card("third").GetLockState(), LockState::None);
    EXPECT_EQ(Card("third").Duplicates(), 4);
}

TEST_F(SpellCardTest, ALocationMakesItsCardsAvailableAndTheOwnedAreListedLastRowFirst) {
    // With nothing stored, loading puts the cards in the locked state, so an unlocked card below
    // owes it to the location.
    for (const auto& card : m_cards->SpellCards()) {
        card->LoadProfile();
    }
    // Index 0 stands for the rows with L000 and index 1 for those with L001.
    m_cards->UnlockStartingSpellCards(0);
    EXPECT_TRUE(Card("first").IsUnlocked());
    EXPECT_FALSE(Card("second").IsUnlocked());
    m_cards->UnlockStartingSpellCards(1);
    EXPECT_TRUE(Card("second").IsUnlocked());
    EXPECT_FALSE(Card("third").IsUnlocked()); // it has no unlock row

    Card("third").Unlock();
    // A single copy is enough to own each card, since all three are unlocked by now.
    for (const auto& card : m_cards->SpellCards()) {
        card->AddDuplicates(1);
    }
    // The table order is first, second, third, and the list comes back reversed. The row named
    // hidden made no card and so doesn't appear.
    const auto owned = m_cards->OwnedSpellCards();
    ASSERT_EQ(owned.size(), 3u);
    EXPECT_EQ(owned[0]->Id(), "third");
    EXPECT_EQ(owned[2]->Id(), "first");

    // The manager passes the time step on to the card's spell unchanged, and the reset reaches it
    // as one StopAllEffects.
    m_cards->UpdateTime(0.5);
    EXPECT_EQ(SpellOf(Card("first")).ran, 0.5);
    m_cards->ResetSpellEffects();
    EXPECT_EQ(SpellOf(Card("first")).stopped, 1);
}

TEST_F(SpellCardTest, ACardSidesWithTheRaidersWhereverTheyAre) {
    // Only this test adds the character manager, because a card's team depends on whether the
    // player's own dungeon is shown. The same card answers differently after each switch, so the
    // team can't be kept from an earlier call.
    engine::Instantiate(engine::LoadTemplate("managers/CharacterManager"), &m_managers);
    auto& characters = Get<CharacterManager>();
    EXPECT_EQ(Card("first").Team(), Teams::Enemy) << "at home the raiders are the enemy";
    characters.SetInOwnDungeon(false);
    EXPECT_EQ(Card("first").Team(), Teams::Player) << "in the dungeon under attack they are the player's";
    characters.SetInOwnDungeon(true);
    EXPECT_EQ(Card("first").Team(), Teams::Enemy);
}

TEST_F(SpellCardTest, TheContentCheckRefusesCardTablesThatBreakTheGameQuietly) {
    EXPECT_NO_THROW(m_cards->CheckContent());

    CharacterTables spells;
    spells.spells = Table<SpellDatabase>("SpellDatabase", R"(
- {spellId: away, targetLocation: EnemyDungeon, trigger: Castable, cooldownSeconds: 1}
- {spellId: home, targetLocation: PlayersDungeon, trigger: Castable, cooldownSeconds: 1}
- {spellId: passive, targetLocation: EnemyDungeon, trigger: Constant})");
    // The lambda holds the spell tables by reference, so replacing one of them further down
    // changes what later calls check against. Unlocks and visuals know only the id a.
    const auto check = [&](std::string_view card) {
        SpellCardManager::Tables tables;
        tables.cards = Table<SpellCardDatabase>("SpellCardDatabase", card);
        tables.levels = Table<SpellCardLevelDatabase>("SpellCardLevelDatabase", LEVELS);
        tables.unlocks =
            Table<SpellCardUnlockDatabase>("SpellCardUnlockDatabase", "[{spellCardId: a, locationUnlock: L000}]");
        tables.visuals = Table<SpellCardVisualDatabase>("SpellCardVisualDatabase", "[{definitionId: a}]");
        SpellCardManager::CheckTables(tables, &spells);
    };
    // This row must pass first: the broken rows below each differ from it in one field, so a
    // refusal can be put down to that field.
    EXPECT_NO_THROW(check("[{spellCardId: a, rarity: Epic, maxLevel: 3, spellId: away, canBeOwned: true}]"));
    // In order: a top level too high for the level table, no rarity, an id without unlock or
    // visual row, a spell aimed at the player's own dungeon, a spell that isn't castable, and a
    // spell id that doesn't exist.
    for (const std::string_view broken : {
             "[{spellCardId: a, rarity: Epic, maxLevel: 4, spellId: away, canBeOwned: true}]",
             "[{spellCardId: a, rarity: None, maxLevel: 3, spellId: away, canBeOwned: true}]",
             "[{spellCardId: b, rarity: Epic, maxLevel: 3, spellId: away, canBeOwned: true}]",
             "[{spellCardId: a, rarity: Epic, maxLevel: 3, spellId: home, canBeOwned: true}]",
             "[{spellCardId: a, rarity: Epic, maxLevel: 3, spellId: passive, canBeOwned: true}]",
             "[{spellCardId: a, rarity: Epic, maxLevel: 3, spellId: nonesuch, canBeOwned: true}]",
         }) {
        EXPECT_ANY_THROW(check(broken)) << broken;
    }

    // A card whose spell grows by a curve needs the curve up to one level past the card's highest.
    spells.spells = Table<SpellDatabase>(
        "SpellDatabase", "[{spellId: away, targetLocation: EnemyDungeon, trigger: Castable, cooldownSeconds: 1, "
                         "spellEffectId1: blast}]");
    spells.spellEffects =
        Table<SpellEffectDatabase>("SpellEffectDatabase", "[{spellEffectId: blast, nuke: 1, customScaleId: rising}]");
    constexpr std::string_view card = "[{spellCardId: a, rarity: Epic, maxLevel: 3, spellId: away, canBeOwned: true}]";
    // The curve is indexed by level from 0, so five entries reach level 4, one past maxLevel 3.
    // The four entries tried next end at level 3 and are refused.
    spells.scales = Table<ScaleDatabase>("ScaleDatabase", "[{id: rising, scale: [0, 1, 2, 3, 4]}]");
    EXPECT_NO_THROW(check(card));
    spells.scales = Table<ScaleDatabase>("ScaleDatabase", "[{id: rising, scale: [0, 1, 2, 3]}]");
    EXPECT_ANY_THROW(check(card));
}

} // namespace
} // namespace vusk::game
