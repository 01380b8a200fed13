/*
 * Checks how PlayerLevel turns total experience into a level, runs the perks of the reached levels
 * and stores both. The fixture boots it with a table of three levels and swaps the real perk
 * spells for CountingSpell, whose counters the tests read through Perk(). Experience goes in
 * through AddXP, which also applies the perks, or through SetLevel, which leaves them as they are.
 */
#include "game/economy/level/PlayerLevel.h"
#include "game/economy/ProgressionTest.h"

namespace vusk::game {
namespace {

/// A perk's spell that counts how often it was started and stopped.
struct CountingSpell final : ISpell {
    explicit CountingSpell(std::string effect) : effect(std::move(effect)) {}

    bool IsFullSpell() const override { return true; }
    std::string FirstEffectId() const override { return effect; }
    void OnTimer() override {
        ++started;
        running = true;
    }
    void StopAllEffects() override { running = false; }
    void UpdateTime(double deltaTime) override { ran += deltaTime; }
    bool HasOngoingEffects() const override { return running; }
    // A spell that never got any time has nothing to save, which lets the storage test tell it
    // from the ones that ran.
    bool CanSaveProfile() const override { return ran > 0; }
    void SaveProfile(Vorlan::DictionaryValue& profileData) const override { profileData.BulkSet("ran", ran); }
    void LoadProfile(const Vorlan::DictionaryValue* profileData) override {
        // -1 marks a load without stored data, as a fresh spell already has 0 here.
        ran = profileData ? profileData->Get<double>("ran") : -1;
    }

    std::string effect;
    int started = 0;
    bool running = false;
    double ran = 0;
};

class PlayerLevelTest : public ProgressionTest {
protected:
    PlayerLevelTest() {
        // The maker must be set before LoadData, which builds the perks through it. Perk() casts
        // without a check and relies on each spell being a CountingSpell.
        m_level.SetSpellMaker([this](ISpellCaster&, std::string_view id) {
            // The gold perk gets another effect, so it does not count towards the attack damage
            // multiplier.
            auto spell = std::make_unique<CountingSpell>(
                std::string(id == "gold" ? "gold_effect" : PlayerLevel::ATTACK_DAMAGE_EFFECT));
            m_spells.push_back(spell.get());
            return spell;
        });
        m_level.LoadData(m_loader);
    }

    /// The perks' spells, from level 1 up.
    CountingSpell& Perk(int index) { return static_cast<CountingSpell&>(m_level.Perks()[index]->Spell()); }

    // The rows are out of order, yet Perk(0) must be level 1: the perks are sorted by level and
    // not kept in the order of the file.
    PlayerLevel& m_level = Booted<PlayerLevel>({{"data/economy/PlayerLevelDatabase.yaml", R"(
- {playerLevel: 3, nextLevelCost: 300, spellId: player_level_attack_dmg_pvp}
- {playerLevel: 1, nextLevelCost: 100, spellId: player_level_attack_dmg_pvp}
- {playerLevel: 2, nextLevelCost: 200, spellId: gold})"}});
    ResourceDataLoader m_loader;
    std::vector<CountingSpell*> m_spells;
};

TEST_F(PlayerLevelTest, TheLevelFollowsFromTheExperience) {
    struct Case {
        int xp, level, unspent, required;
    };
    // The costs add up: level 2 starts at 100 and level 3 at 100 + 200 = 300. Level 3 is the last,
    // so nothing more is required and the rest piles up as unspent, 1000 - 300 = 700.
    for (const Case c :
         {Case{0, 1, 0, 100}, Case{99, 1, 99, 100}, Case{100, 2, 0, 200}, Case{300, 3, 0, 0}, Case{1000, 3, 700, 0}}) {
        int unspent = -1;
        int required = -1;
        EXPECT_EQ(m_level.DetermineLevel(c.xp, unspent, required), c.level) << c.xp;
        EXPECT_EQ(unspent, c.unspent) << c.xp;
        EXPECT_EQ(required, c.required) << c.xp;
    }
}

TEST_F(PlayerLevelTest, ALevelIsSetWithAShareOfTheWayToTheNext) {
    int changes = 0;
    m_level.XpAdded.Add(this, [&](PlayerLevel&) { ++changes; });
    // Half the way through level 2 is 100 + 0.5 * 200 = 200. Level 3 has no next level to share
    // in, so it gives its start, 300. Level 9 is past the table and gives 300 too, though the
    // viewed level takes the 9 as it was given.
    for (const auto& [level, xp] : {std::pair{2, 200}, {3, 300}, {9, 300}, {1, 50}}) {
        m_level.SetLevel(level, 0.5);
        EXPECT_EQ(m_level.TotalXP(), xp) << level;
        EXPECT_EQ(m_level.ViewedXP(), xp);
        EXPECT_EQ(m_level.ViewedLevel(), level);
    }
    EXPECT_EQ(changes, 4);
}

TEST_F(PlayerLevelTest, PerksRunFromTheirLevelAndCountOnceForTheMissions) {
    ASSERT_EQ(m_level.Perks().size(), 3u);
    EXPECT_EQ(Perk(0).started, 0) << "no perk before the first experience";

    m_level.AddXP(1);
    EXPECT_EQ(Perk(0).started, 1);
    EXPECT_EQ(m_level.AttackDamageMultiplier(), 1);
    EXPECT_EQ(m_preferences->GetInt("perks"), 1);

    // 1 + 299 = 300 reaches level 3. Perks 0 and 2 carry the attack damage effect, hence the
    // multiplier of 2, while all three perks count for the stored number.
    m_level.AddXP(299);
    EXPECT_EQ(Perk(0).started, 2) << "each change starts every reached perk again";
    EXPECT_TRUE(Perk(2).running);
    EXPECT_EQ(m_level.AttackDamageMultiplier(), 2);
    EXPECT_EQ(m_preferences->GetInt("perks"), 3);

    // This puts the total back to 0 without touching the spells. The next AddXP makes it 1, still
    // level 1, and stops the perks above that level.
    m_level.SetLevel(1, 0);
    EXPECT_TRUE(Perk(2).running) << "until the perks are applied again";
    m_level.AddXP(1);
    EXPECT_FALSE(Perk(2).running);
    EXPECT_EQ(m_level.AttackDamageMultiplier(), 1);
    EXPECT_EQ(m_preferences->GetInt("perks"), 3) << "never goes down";

    m_level.UpdateTime(0.5);
    EXPECT_EQ(Perk(0).ran, 0.5);
    // Perk 1 was started at level 3 but has been stopped since, so the update passes it by.
    EXPECT_EQ(Perk(1).ran, 0);
}

TEST_F(PlayerLevelTest, ExperienceViewsAndPerksAreStored) {
    // 150 is level 2, so perks 0 and 1 run and gather the two seconds, and perk 2 does not.
    m_level.AddXP(150);
    m_level.SetViewedXP(120);
    m_level.SetViewedLevelUp(true);
    m_level.UpdateTime(2);
    SaveAndLoad(m_level);
    EXPECT_EQ(m_level.TotalXP(), 150);
    EXPECT_EQ(m_level.ViewedXP(), 120);
    EXPECT_TRUE(m_level.ViewedLevelUp());
    EXPECT_EQ(Perk(0).ran, 2);
    EXPECT_EQ(Perk(1).ran, 2);
    EXPECT_EQ(Perk(2).ran, -1) << "a perk that never ran stored nothing";
}

} // namespace
} // namespace vusk::game
