#pragma once

#include "game/app/data/Database.h"
#include "game/audio/SFXAudioKey.h"
#include "game/collectables/ACollectableVisualDefinition.h"
#include "game/collectables/CollectableLevelDefinition.h"
#include "game/collectables/CollectableTypes.h"

namespace vusk::game {

/// One spell card: the spell it casts, its rarity, how far it levels and what it is worth at level 1.
class SpellCardDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<SpellCardDefinition>& type);

    SpellCardDefinition() = default;
    /// A row that says no more than which card it is.
    explicit SpellCardDefinition(std::string id) : m_spellCardId(std::move(id)) {}

    std::string ID() const override { return m_spellCardId; }
    game::Rarity Rarity() const { return m_rarity; }
    int MaxLevel() const { return m_maxLevel; }
    const std::string& SpellID() const { return m_spellId; }
    int BasePowerLevel() const { return m_basePowerLevel; }
    /// A row that cannot be owned makes no card.
    bool CanBeOwned() const { return m_canBeOwned; }
    int BaseSpellDamageMin() const { return m_baseSpellDamageMin; }
    int BaseSpellDamageMax() const { return m_baseSpellDamageMax; }
    int BaseSpellHealth() const { return m_baseSpellHealth; }

    /// Seconds before an attack may send the same card again, by rarity; every rarity but common and rare waits as
    /// long as an epic one.
    float GetSendNextCooldown() const;

private:
    std::string m_spellCardId;
    game::Rarity m_rarity = game::Rarity::None;
    int m_maxLevel = 0;
    std::string m_spellId;
    int m_basePowerLevel = 0;
    bool m_canBeOwned = false;
    int m_baseSpellDamageMin = 0;
    int m_baseSpellDamageMax = 0;
    int m_baseSpellHealth = 0;
};

using SpellCardDatabase = SerializableDatabase<SpellCardDefinition>;

/// One card level, shared by all cards: the duplicates that the next level costs by rarity, and the factors on a
/// card's numbers.
class SpellCardLevelDefinition final : public CollectableLevelDefinition {
public:
    static void Describe(engine::Type<SpellCardLevelDefinition>& type);

    std::string ID() const override { return std::to_string(m_spellCardLevel); }
    int Level() const override { return m_spellCardLevel; }
    float SpellDamageMinMultiplier() const { return m_spellDamageMinMultiplier; }
    float SpellDamageMaxMultiplier() const { return m_spellDamageMaxMultiplier; }
    float SpellHealthMultiplier() const { return m_spellHealthMultiplier; }
    float PowerLevelMultiplier() const { return m_powerLevelMultiplier; }

private:
    int m_spellCardLevel = 0;
    float m_spellDamageMinMultiplier = 1;
    float m_spellDamageMaxMultiplier = 1;
    float m_spellHealthMultiplier = 1;
    float m_powerLevelMultiplier = 1;
};

/// The card level table.
class SpellCardLevelDatabase final : public LevelDatabase<SpellCardLevelDefinition> {};

/// Where a card becomes available ("L000" to "L004") and how often chests draw it.
class SpellCardUnlockDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<SpellCardUnlockDefinition>& type);

    std::string ID() const override { return m_spellCardId; }
    const std::string& LocationUnlockID() const { return m_locationUnlock; }
    int Weight() const { return m_weight; }
    int FirstTimeWeight() const { return m_firstTimeWeight; }

private:
    std::string m_spellCardId;
    std::string m_locationUnlock;
    int m_weight = 0;
    int m_firstTimeWeight = 0;
};

using SpellCardUnlockDatabase = SerializableDatabase<SpellCardUnlockDefinition>;

/// What a card looks like, and the sound of its cast.
class SpellCardVisualDefinition final : public ACollectableVisualDefinition {
public:
    static void Describe(engine::Type<SpellCardVisualDefinition>& type);

    /// The effect shown when the card is played in an attack; null, with a warning, when the row names none.
    engine::Node* EffectTemplate() const;
    SFXAudioKey AttackSound() const { return m_attackSound; }

private:
    ResourcesObject m_effectTemplate;
    SFXAudioKey m_attackSound = SFXAudioKey::None;
};

class SpellCardVisualDatabase final : public SerializableDatabase<SpellCardVisualDefinition> {
public:
    /// The first row of that card, or null.
    Row FindVisualDefinition(std::string_view id) const;
    static bool MatchID(const SpellCardVisualDefinition& definition, std::string_view id) {
        return definition.ID() == id;
    }
};

} // namespace vusk::game
