/*
 * Binds the component's references to the names under which content can supply them; beyond this
 * the class only hands those references out through its accessors.
 */
#include "game/dungeon/EnvironmentPresent.h"

#include "engine/content/Type.h"
#include "game/raids/visuals/CharacterBounds.h"

namespace vusk::game {

// The strings stand apart from the member names: a member can be renamed freely, while changing a
// string also changes the name that content has to use.
void EnvironmentPresent::Describe(engine::Type<EnvironmentPresent>& type) {
    type.Field("leftSpawn", &EnvironmentPresent::m_leftSpawn)
        .Field("rightSpawn", &EnvironmentPresent::m_rightSpawn)
        .Field("leftPatrol", &EnvironmentPresent::m_leftPatrol)
        .Field("rightPatrol", &EnvironmentPresent::m_rightPatrol)
        .Field("leftFloor", &EnvironmentPresent::m_leftFloor)
        .Field("rightFloor", &EnvironmentPresent::m_rightFloor)
        .Field("presentContainer", &EnvironmentPresent::m_presentContainer)
        .Field("presentBoxContainer", &EnvironmentPresent::m_presentBoxContainer)
        .Field("visualBounds", &EnvironmentPresent::m_visualBounds)
        .Field("petSpawn", &EnvironmentPresent::m_petSpawn)
        .Field("petEscape", &EnvironmentPresent::m_petEscape);
}

} // namespace vusk::game
