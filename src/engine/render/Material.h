#pragma once

#include "engine/render/Shader.h"

namespace vusk::engine {

class Texture;

/// A shader with values for its properties. Loaded materials are shared and constant: change a clone.
///
/// Every shader has a material of its own name. A file in content/shaders that has a `shader` key is a further one.
class Material {
public:
    static Asset<Material> LoadAsset(std::string_view name);

    /// What is drawn with when no material is set.
    static const Asset<Material>& Default();

    /// Takes the shader's name and starting values.
    explicit Material(Asset<Shader> shader);

    /// Keeps the name.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& Name() const { return m_name; }
    const Asset<Shader>& GetShader() const { return m_shader; }

    MaterialProperties& Properties() { return m_properties; }
    const MaterialProperties& Properties() const { return m_properties; }

    /// Whether setting the property would have any effect.
    bool HasProperty(std::string_view name) const { return m_shader->Properties().Has(name); }

    /// For shapes that bring no texture of their own. May be null.
    const std::shared_ptr<const Texture>& MainTexture() const { return m_mainTexture; }
    void SetMainTexture(std::shared_ptr<const Texture> texture) { m_mainTexture = std::move(texture); }

    /// Takes the other's values and main texture, and keeps its own shader.
    void CopyPropertiesFrom(const Material& other);

private:
    Asset<Shader> m_shader;
    std::string m_name;
    MaterialProperties m_properties;
    std::shared_ptr<const Texture> m_mainTexture;
};

} // namespace vusk::engine
