#pragma once

#include "engine/render/Material.h"

#include <memory>

/// Materials for the text effects, kept for reuse by their shader so that an effect switched on and off again makes no
/// new ones. A material taken again keeps the values that it had: whoever takes it writes what it needs.
namespace vusk::Vorlan::MaterialPool {

/// An idle material of this shader, or a new one. Null for a null shader.
std::shared_ptr<engine::Material> Get(const engine::Asset<engine::Shader>& shader);

/// Nobody may use `material` afterwards. Null is ignored.
void Release(std::shared_ptr<engine::Material> material);

/// How many idle materials there are of this shader.
std::size_t IdleCount(const engine::Asset<engine::Shader>& shader);

} // namespace vusk::Vorlan::MaterialPool
