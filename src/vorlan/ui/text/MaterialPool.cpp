#include "vorlan/ui/text/MaterialPool.h"

#include <map>
#include <vector>

namespace vusk::Vorlan::MaterialPool {
namespace {

using Pools = std::map<const engine::Shader*, std::vector<std::shared_ptr<engine::Material>>>;

/// The idle materials hold their shaders, so no other shader can take a key's address while it is in here.
Pools& Idle() {
    static Pools pools;
    return pools;
}

} // namespace

std::shared_ptr<engine::Material> Get(const engine::Asset<engine::Shader>& shader) {
    if (!shader) {
        return nullptr;
    }
    std::vector<std::shared_ptr<engine::Material>>& idle = Idle()[shader.get()];
    if (idle.empty()) {
        return std::make_shared<engine::Material>(shader);
    }
    std::shared_ptr<engine::Material> material = std::move(idle.back());
    idle.pop_back();
    return material;
}

void Release(std::shared_ptr<engine::Material> material) {
    if (material) {
        std::vector<std::shared_ptr<engine::Material>>& idle = Idle()[material->GetShader().get()];
        idle.push_back(std::move(material));
    }
}

std::size_t IdleCount(const engine::Asset<engine::Shader>& shader) {
    const auto found = Idle().find(shader.get());
    return found == Idle().end() ? 0 : found->second.size();
}

} // namespace vusk::Vorlan::MaterialPool
