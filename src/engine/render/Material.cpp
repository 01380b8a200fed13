/*
 * Builds materials from a shader and, where there is one, a content document. The constructor
 * copies the shader's starting values, and the document's values are then written over them, so
 * whatever the document leaves out keeps the shader's value.
 */
#include "engine/render/Material.h"

#include "engine/content/Codec.h"
#include "engine/content/Content.h"

namespace vusk::engine {
namespace {

struct DefaultMaterial {
    Asset<Material> material = LoadAsset<Material>(Shader::DEFAULT);
};

void ReadProperties(Material& material, const ContentValue& written) {
    for (const auto& [name, value] : written.Entries()) {
        // CopyFrom would add an unknown name without complaint, so a misspelt one has to be
        // stopped here.
        if (!material.HasProperty(name.Text())) {
            name.Fail("The shader " + material.GetShader()->Name() + " has no property " + name.Text());
        }
    }
    material.Properties().CopyFrom(MaterialProperties::Read(written));
}

} // namespace

Asset<Material> Material::LoadAsset(std::string_view name) {
    const ContentValue* definition = Content::FindDocument("shaders/" + std::string(name));
    if (!definition || !definition->Find("shader")) {
        // Without a `shader` key the name is taken as that of a shader, whose material has just
        // the starting values.
        return std::make_shared<Material>(engine::LoadAsset<Shader>(name));
    }

    const auto material = std::make_shared<Material>(ReadValue<Asset<Shader>>(definition->At("shader")));
    material->m_name = name;
    for (const auto& [key, value] : definition->Entries()) {
        if (key.Text() == "properties") {
            ReadProperties(*material, value);
        } else if (key.Text() != "shader") {
            key.Fail("A material has shader and properties, but no " + key.Text());
        }
    }
    return material;
}

const Asset<Material>& Material::Default() {
    return Global<DefaultMaterial>().material;
}

Material::Material(Asset<Shader> shader) : m_shader(std::move(shader)) {
    if (!m_shader) {
        throw std::invalid_argument("A material needs a shader");
    }
    m_name = m_shader->Name();
    m_properties = m_shader->Properties();
}

void Material::CopyPropertiesFrom(const Material& other) {
    // Values that this material's shader does not declare come along too, but Shade passes over
    // them.
    m_properties.CopyFrom(other.m_properties);
    m_mainTexture = other.m_mainTexture;
}

} // namespace vusk::engine
