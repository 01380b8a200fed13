/*
 * Ties the column names of the courier tables to the members that hold their values. Each Describe
 * registers one type, and the content system uses these pairs to reach the private members by
 * name. The strings are therefore part of the data format: a member can be renamed freely, but
 * changing a string means changing the data with it.
 */
#include "game/rewards/presents/PresentDefinition.h"

#include "engine/content/Type.h"

namespace vusk::game {

void PresentDefinition::Describe(engine::Type<PresentDefinition>& type) {
    type.Field("presentId", &PresentDefinition::m_presentID)
        .Field("presentType", &PresentDefinition::m_presentType)
        .Field("weight", &PresentDefinition::m_weight)
        .Field("rewardId", &PresentDefinition::m_rewardID)
        .Field("iviSpellId", &PresentDefinition::m_iviSpellID)
        .Field("slot", &PresentDefinition::m_slot)
        .Field("iviSpellType", &PresentDefinition::m_iviSpellType);
}

// The Min and Max pairs are the two ends that PresentFactory passes to a random draw, so each pair
// needs both of its columns.
void PresentSpawningDefinition::Describe(engine::Type<PresentSpawningDefinition>& type) {
    using Row = PresentSpawningDefinition;
    type.Field("basicPresentFirstSpawnTimeMin", &Row::m_basicPresentFirstSpawnTimeMin)
        .Field("basicPresentFirstSpawnTimeMax", &Row::m_basicPresentFirstSpawnTimeMax)
        .Field("basicPresentSpawnTimeMin", &Row::m_basicPresentSpawnTimeMin)
        .Field("basicPresentSpawnTimeMax", &Row::m_basicPresentSpawnTimeMax)
        .Field("basicPresentLocationMaximum", &Row::m_basicPresentLocationMaximum)
        .Field("basicPresentLifetimeMin", &Row::m_basicPresentLifetimeMin)
        .Field("basicPresentLifetimeMax", &Row::m_basicPresentLifetimeMax)
        .Field("iviPresentFirstSpawnTimeMin", &Row::m_iviPresentFirstSpawnTimeMin)
        .Field("iviPresentFirstSpawnTimeMax", &Row::m_iviPresentFirstSpawnTimeMax)
        .Field("iviPresentSpawnTimeMin", &Row::m_iviPresentSpawnTimeMin)
        .Field("iviPresentSpawnTimeMax", &Row::m_iviPresentSpawnTimeMax)
        .Field("iviPresentLifetimeMin", &Row::m_iviPresentLifetimeMin)
        .Field("iviPresentLifetimeMax", &Row::m_iviPresentLifetimeMax)
        .Field("iviPresentPostWatchSpawnDelay", &Row::m_iviPresentPostWatchSpawnDelay);
}

// One spell id paired with one area condition. PresentFactory::MeetsSpellConditions compares the
// id exactly and lets the first decisive match settle the answer.
void PresentFactoryIVIData::IVISpellCondition::Describe(engine::Type<IVISpellCondition>& type) {
    type.Field("spellId", &IVISpellCondition::SpellID).Field("condition", &IVISpellCondition::SpellCondition);
}

// These rows reach the factory through its own iviSpellData field, not through one of the tables
// that LoadData reads.
void PresentFactoryIVIData::Describe(engine::Type<PresentFactoryIVIData>& type) {
    type.Field("conditions", &PresentFactoryIVIData::m_conditions);
}

} // namespace vusk::game
