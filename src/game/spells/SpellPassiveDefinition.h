#pragma once

#include "game/app/data/Database.h"
#include "game/spells/SpellTypes.h"

#include <string>
#include <string_view>

namespace vusk::game {

/// What both older forms of a spell write into their rows alike: the spell, where and at whom it aims, and the
/// multipliers it lays on.
class SpellFormDefinition : public DatabaseDefinition {
public:
    static void Describe(engine::Type<SpellFormDefinition>& type);

    std::string ID() const override { return m_spellId; }
    SpellTargetLocation SpellTargetArea() const { return m_targetLocation; }
    SpellTargetType SpellTarget() const { return m_target; }
    float DamageMultipler() const { return m_damageMultiplier; }
    float HealthMultiplier() const { return m_healthMultiplier; }
    float MovementSpeedmultipler() const { return m_movementSpeedMultiplier; }
    float BaseReviveTimeSecondsModifier() const { return m_baseReviveTimeSecondsModifier; }
    float GoldProductionMultipler() const { return m_goldProductionMultipler; }
    float GoldProductionSpeedMultipler() const { return m_goldProductionSpeedMultipler; }

private:
    std::string m_spellId;
    SpellTargetLocation m_targetLocation = SpellTargetLocation::None;
    SpellTargetType m_target = SpellTargetType::None;
    float m_damageMultiplier = 0;
    float m_healthMultiplier = 0;
    float m_attackCooldownMultipler = 0;
    float m_movementSpeedMultiplier = 0;
    float m_baseReviveTimeSecondsModifier = 0;
    float m_goldProductionMultipler = 0;
    float m_goldProductionSpeedMultipler = 0;
};

/// An older form of a passive spell, with its numbers written into the row rather than into effect rows. The form is
/// kept, but nothing loads a table of it or reads its numbers: passives are spell rows with effect rows now.
class SpellPassiveDefinition final : public SpellFormDefinition {
public:
    static void Describe(engine::Type<SpellPassiveDefinition>& type);

    float TapDamageMultipler() const { return m_tapDamageMultiplier; }

private:
    float m_tapDamageMultiplier = 0;
};

class SpellPassiveDatabase final : public SerializableDatabase<SpellPassiveDefinition> {
public:
    static constexpr std::string_view ResourcesDataFile = "Data/SpellPassiveDatabase";
    /// Where a copy of the table would be kept on the device.
    static std::string StoragePath();
};

/// An older form of a triggered spell; like the passive form, kept but never loaded or read.
class SpellTriggeredDefinition final : public SpellFormDefinition {
public:
    static void Describe(engine::Type<SpellTriggeredDefinition>& type);

    float CastTimeSeconds() const { return m_castTimeSeconds; }
    float DurationSeconds() const { return m_durationSeconds; }
    float CooldownSeconds() const { return m_cooldownSeconds; }
    float Nuke() const { return m_nuke; }
    float Heal() const { return m_heal; }

private:
    float m_castTimeSeconds = 0;
    float m_durationSeconds = 0;
    float m_cooldownSeconds = 0;
    float m_nuke = 0;
    float m_heal = 0;
};

class SpellTriggeredDatabase final : public SerializableDatabase<SpellTriggeredDefinition> {
public:
    /// Where a copy of the table would be kept on the device.
    static std::string StoragePath();
};

} // namespace vusk::game
