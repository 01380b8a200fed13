/*
 * Registers the animator as a component type and AnimationStateComplete as a behaviour, which a
 * controller's states can then list by name.
 */
#include "engine/animation/RegisterTypes.h"

#include "engine/animation/AnimationStateComplete.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateBehaviours.h"
#include "engine/content/TypeRegistry.h"

namespace vusk::engine {

void RegisterAnimationTypes(TypeRegistry& types) {
    types.Add<Animator>();
    StateBehaviours::Add<AnimationStateComplete>();
}

} // namespace vusk::engine
