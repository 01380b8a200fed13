/*
 * Makes a shader from its definition document, or from the text below for the default one. Every
 * entry must have a known key, and what depends on several entries is worked out after the loop,
 * so their order does not matter.
 */
#include "engine/render/Shader.h"

#include "engine/content/Codec.h"
#include "engine/content/Content.h"

namespace vusk::engine {
namespace {

constexpr std::string_view DEFAULT_DEFINITION = R"(
properties:
  _Color: 1
  _FlashColor: 1
  _FlashValue: 0
  _FlashAmount: 0
  _HorizontalSkew: 0
  _VerticalSkew: 0
)";

std::string DocumentOf(std::string_view name) {
    return "shaders/" + std::string(name);
}

} // namespace

Asset<Shader> Shader::LoadAsset(std::string_view name) {
    const ContentValue definition = name == DEFAULT ? ContentValue::Parse(DEFAULT_DEFINITION, "the default shader")
                                                    : Content::Document(DocumentOf(name));

    const auto shader = std::make_shared<Shader>();
    for (const auto& [key, value] : definition.Entries()) {
        if (key.Text() == "blend") {
            shader->m_blend = ReadValue<Blend>(value);
        } else if (key.Text() == "properties") {
            shader->m_properties = MaterialProperties::Read(value);
        } else if (key.Text() == "vertex") {
            shader->m_code.vertex = value.Text();
        } else if (key.Text() == "fragment") {
            shader->m_code.fragment = value.Text();
        } else {
            // A misspelt key fails the load rather than being passed over.
            key.Fail("A shader has blend, properties, vertex and fragment, but no " + key.Text());
        }
    }
    shader->m_name = shader->m_code.name = name;
    // Taken from the finished properties, which may stand after the code in the document.
    shader->m_code.uniforms = shader->m_properties.CustomNames();
    return shader;
}

Asset<Shader> Shader::Find(std::string_view name) {
    // The document is looked for first, so a missing one gives null instead of a failed load. The
    // engine:: is needed, since a plain LoadAsset would mean the static member.
    return name == DEFAULT || Content::FindDocument(DocumentOf(name)) ? engine::LoadAsset<Shader>(name) : nullptr;
}

} // namespace vusk::engine
