#pragma once

#include "base/Enum.h"
#include "engine/content/Asset.h"
#include "engine/render/DrawList.h"
#include "engine/render/MaterialProperties.h"

namespace vusk::engine {

/// Whether a colour covers what lies behind it, or adds light to it.
VUSK_ENUM(Blend, Alpha, Additive);

/// A way of drawing, named after its file in content/shaders: a blend, the properties that it heeds and perhaps code of
/// its own. Shapes whose shaders have no code share draw calls freely.
class Shader {
public:
    /// The name of the one shader that has no file. It heeds every standard property but the tint.
    static constexpr std::string_view DEFAULT = "Default";

    static Asset<Shader> LoadAsset(std::string_view name);

    /// Null when there is no such shader.
    static Asset<Shader> Find(std::string_view name);

    const std::string& Name() const { return m_name; }
    Blend GetBlend() const { return m_blend; }

    /// What it heeds, with the values that a new material starts from.
    const MaterialProperties& Properties() const { return m_properties; }

    /// Null when it has none.
    const ShaderCode* Code() const { return m_code.vertex.empty() && m_code.fragment.empty() ? nullptr : &m_code; }

private:
    std::string m_name;
    Blend m_blend = Blend::Alpha;
    MaterialProperties m_properties;
    ShaderCode m_code;
};

} // namespace vusk::engine
