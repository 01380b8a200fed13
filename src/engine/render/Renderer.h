#pragma once

#include "engine/render/Batcher.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"

namespace vusk::engine {

/// Base of what draws itself in the world with a material.
class Renderer : public Drawable {
public:
    static void Describe(Type<Renderer>& type);

    /// Shared with others, and never null. To change it, set a clone or use Overrides.
    const std::shared_ptr<const Material>& GetMaterial() const { return m_material ? m_material : Material::Default(); }
    void SetMaterial(std::shared_ptr<const Material> material) { m_material = std::move(material); }

    /// Properties that differ from the material's for this renderer alone.
    MaterialProperties& Overrides() { return m_overrides; }
    const MaterialProperties& Overrides() const { return m_overrides; }

    /// The upright box in the world round what it draws.
    virtual Rect Bounds() const = 0;

protected:
    Paint PaintWith(const Texture* texture, Color color) const {
        return {texture, m_material.get(), color, m_overrides.IsEmpty() ? nullptr : &m_overrides};
    }

private:
    std::shared_ptr<const Material> m_material;
    MaterialProperties m_overrides;
};

} // namespace vusk::engine
