#include "game/spells/visuals/SpellVisualsManager.h"

#include "engine/scene/Ref.h"

namespace vusk::game {
namespace {

engine::Ref<SpellVisualsManager> s_instance;

} // namespace

SpellVisualsManager* SpellVisualsManager::Instance() {
    return s_instance.Get();
}

void SpellVisualsManager::OnCreate() {
    s_instance = this;
}

void SpellVisualsManager::OnDestroy() {
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

} // namespace vusk::game
