#pragma once

#include "base/Enum.h"
#include "game/app/data/Database.h"

#include <string>
#include <vector>

namespace vusk::game {

/// One kind of courier: a basic one that pays a reward row, or one of the offers that a rewarded-video courier makes.
class PresentDefinition final : public DatabaseDefinition {
public:
    VUSK_NESTED_ENUM(Type, None = 0, Basic = 1, Ivi = 2);
    /// How an offer is counted by analytics; it changes nothing in play.
    VUSK_NESTED_ENUM(IVISpellType, None = 0, TapDamageDefense = 1, TapDamageOffense = 2, GoldProductionSpeed = 3,
                     GoldProduction = 4);

    static void Describe(engine::Type<PresentDefinition>& type);

    std::string ID() const override { return m_presentID; }
    Type PresentType() const { return m_presentType; }
    float SpawnWeight() const { return m_weight; }
    /// What a basic courier pays, and what an offer without a spell pays.
    const std::string& RewardID() const { return m_rewardID; }
    /// The spell that an offer starts; empty when the offer is a reward.
    const std::string& IVISpellID() const { return m_iviSpellID; }
    /// 0 fits any choice of the courier popup; 1 or 2 only the first or the second.
    int Slot() const { return m_slot; }
    IVISpellType SpellType() const { return m_iviSpellType; }

    int CompareTo(const PresentDefinition& other) const { return m_presentID.compare(other.m_presentID); }

private:
    std::string m_presentID;
    Type m_presentType = Type::None;
    float m_weight = 0;
    std::string m_rewardID;
    std::string m_iviSpellID;
    int m_slot = 0;
    IVISpellType m_iviSpellType = IVISpellType::None;
};

using PresentDatabase = SerializableDatabase<PresentDefinition>;

/// The timings of couriers, in seconds. Only the first row of its table is read.
class PresentSpawningDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<PresentSpawningDefinition>& type);

    std::string ID() const override { return "PresentSpawningDefinition"; }

    float m_basicPresentFirstSpawnTimeMin = 0;
    float m_basicPresentFirstSpawnTimeMax = 0;
    float m_basicPresentSpawnTimeMin = 0;
    float m_basicPresentSpawnTimeMax = 0;
    float m_basicPresentLocationMaximum = 0;
    float m_basicPresentLifetimeMin = 0;
    float m_basicPresentLifetimeMax = 0;
    float m_iviPresentFirstSpawnTimeMin = 0;
    float m_iviPresentFirstSpawnTimeMax = 0;
    float m_iviPresentSpawnTimeMin = 0;
    float m_iviPresentSpawnTimeMax = 0;
    float m_iviPresentLifetimeMin = 0;
    float m_iviPresentLifetimeMax = 0;
    float m_iviPresentPostWatchSpawnDelay = 0;
};

/// The table of courier timings. Each answer reads its first row; without one it warns and answers 0.
class PresentSpawningDatabase final : public SerializableDatabase<PresentSpawningDefinition> {
public:
    float BasicPresentFirstSpawnTimeMin() const {
        return Read(&PresentSpawningDefinition::m_basicPresentFirstSpawnTimeMin);
    }
    float BasicPresentFirstSpawnTimeMax() const {
        return Read(&PresentSpawningDefinition::m_basicPresentFirstSpawnTimeMax);
    }
    float BasicPresentSpawnTimeMin() const { return Read(&PresentSpawningDefinition::m_basicPresentSpawnTimeMin); }
    float BasicPresentSpawnTimeMax() const { return Read(&PresentSpawningDefinition::m_basicPresentSpawnTimeMax); }
    float BasicPresentLocationMaximum() const {
        return Read(&PresentSpawningDefinition::m_basicPresentLocationMaximum);
    }
    float BasicPresentLifetimeMin() const { return Read(&PresentSpawningDefinition::m_basicPresentLifetimeMin); }
    float BasicPresentLifetimeMax() const { return Read(&PresentSpawningDefinition::m_basicPresentLifetimeMax); }
    float IviPresentFirstSpawnTimeMin() const {
        return Read(&PresentSpawningDefinition::m_iviPresentFirstSpawnTimeMin);
    }
    float IviPresentFirstSpawnTimeMax() const {
        return Read(&PresentSpawningDefinition::m_iviPresentFirstSpawnTimeMax);
    }
    float IviPresentSpawnTimeMin() const { return Read(&PresentSpawningDefinition::m_iviPresentSpawnTimeMin); }
    float IviPresentSpawnTimeMax() const { return Read(&PresentSpawningDefinition::m_iviPresentSpawnTimeMax); }
    float IviPresentLifetimeMin() const { return Read(&PresentSpawningDefinition::m_iviPresentLifetimeMin); }
    float IviPresentLifetimeMax() const { return Read(&PresentSpawningDefinition::m_iviPresentLifetimeMax); }
    float IviPresentPostWatchSpawnDelay() const {
        return Read(&PresentSpawningDefinition::m_iviPresentPostWatchSpawnDelay);
    }

private:
    float Read(float PresentSpawningDefinition::* field) const {
        const Row first = GetDefinitionByIndex(0);
        return first ? (*first).*field : 0;
    }
};

/// Which game area a spell offer waits for.
struct PresentFactoryIVIData {
    VUSK_NESTED_ENUM(Condition, AuditRaidsUnlocked = 0, PVPUnlocked = 1);

    struct IVISpellCondition {
        static void Describe(engine::Type<IVISpellCondition>& type);

        std::string SpellID;
        Condition SpellCondition = Condition::AuditRaidsUnlocked;
    };

    static void Describe(engine::Type<PresentFactoryIVIData>& type);

    const std::vector<IVISpellCondition>& Conditions() const { return m_conditions; }

    std::vector<IVISpellCondition> m_conditions;
};

} // namespace vusk::game
