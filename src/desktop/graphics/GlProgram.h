#pragma once

#include "engine/render/DrawList.h"

#include <span>
#include <vector>

namespace vusk::desktop {

/// Where the programs expect each part of a vertex.
enum class Attribute : unsigned { Position, Uv, Color, Tint, Flash, Mode, Uv1, Normal, Tangent };

/// A linked GL program. Its context must be current whenever it is made, used or destroyed.
class GlProgram {
public:
    /// The standard program, which chooses among `textureSlots` textures.
    explicit GlProgram(int textureSlots);
    /// The standard program with a shader's own statements. Throws std::runtime_error with the compiler's complaint.
    explicit GlProgram(const engine::ShaderCode& code);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    void Use(const engine::DrawList::Matrix& worldToClip) const;

    /// For a program in use that was made from code. `uniforms` begins with the values of that code's uniforms.
    void SetEffect(const engine::DrawList::Matrix& model, std::span<const engine::DrawList::Float4> uniforms) const;

private:
    GlProgram(int textureSlots, const engine::ShaderCode* code);

    unsigned m_name = 0;
    int m_worldToClip = -1;
    int m_model = -1;
    std::vector<int> m_uniforms;
};

} // namespace vusk::desktop
