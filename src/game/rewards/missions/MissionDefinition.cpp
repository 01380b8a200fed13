/*
 * Binds the field names of a mission row to its private members; renaming one here means renaming
 * it in the stored rows as well.
 */
#include "game/rewards/missions/MissionDefinition.h"

namespace vusk::game {

void MissionDefinition::Describe(engine::Type<MissionDefinition>& type) {
    type.Field("missionId", &MissionDefinition::m_missionID)
        .Field("isUsed", &MissionDefinition::m_isUsed)
        .Field("type", &MissionDefinition::m_type)
        .Field("typeParameter", &MissionDefinition::m_typeParameter)
        .Field("values", &MissionDefinition::m_values)
        .Field("rewardIds", &MissionDefinition::m_rewardIds);
}

} // namespace vusk::game
