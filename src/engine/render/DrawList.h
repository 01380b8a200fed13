#pragma once

#include "base/Tracked.h"
#include "engine/render/GrowingArray.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vusk::engine {

class Texture;

/// What a shader adds to the standard way of drawing. docs/drawing.md says what the statements may use.
struct ShaderCode : Tracked {
    std::string name;
    std::string vertex;
    std::string fragment;
    std::vector<std::string> uniforms;
};

/// One frame as plain data, which the engine fills and a graphics device carries out. It points at textures and shader
/// code without owning them, so it is good only until the scene next changes.
struct DrawList {
    static constexpr int MAX_TEXTURES = 8;

    using Rgba = std::array<std::uint8_t, 4>;
    using Float4 = std::array<float, 4>;
    /// Column by column.
    using Matrix = std::array<float, 16>;

    /// A part of a target, in fractions of it from the bottom left.
    struct Area {
        float left = 0;
        float bottom = 0;
        float right = 1;
        float top = 1;

        bool operator==(const Area&) const = default;
    };

    /// Tint, flash and blending travel with the vertex, so that a change of them never starts a new batch.
    struct Vertex {
        float x, y, z;
        float u, v;
        Rgba color;
        /// Laid over the texture as hard light; its alpha is the strength.
        Rgba tint;
        /// Replaces the colour; its alpha is the strength.
        Rgba flash;
        /// Which of the batch's textures to show.
        std::uint8_t slot;
        /// 1 covers what lies behind, 0 adds light to it.
        std::uint8_t covers;
    };

    /// What only shaders with code of their own read, one for each vertex of their batches.
    struct VertexExtras {
        std::array<float, 2> uv1;
        std::array<float, 3> normal;
        Float4 tangent;
    };

    /// The part of a batch that is drawn with shader code.
    struct Effect {
        const ShaderCode* code = nullptr;
        /// From the vertices, which stay as their mesh has them, to the world.
        Matrix model{};
        std::size_t firstExtras = 0;
        /// The values of the code's uniforms begin here.
        std::size_t firstUniform = 0;
    };

    /// One draw call of triangles. Its indices count from its first vertex.
    struct Batch {
        std::size_t firstVertex = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        std::array<const Texture*, MAX_TEXTURES> textures{};
        int textureCount = 0;
        Area clip;
        std::optional<Effect> effect;
    };

    /// What one camera sees.
    struct Pass {
        /// Null for the screen.
        const Texture* target = nullptr;
        Area viewport;
        std::optional<Float4> clearColor;
        Matrix worldToClip{};
        std::size_t firstBatch = 0;
        std::size_t batchCount = 0;
    };

    /// Keeps the memory for the next frame.
    void Clear() {
        passes.clear();
        batches.clear();
        vertices.Clear();
        indices.Clear();
        extras.clear();
        uniforms.clear();
    }

    std::vector<Pass> passes;
    std::vector<Batch> batches;
    GrowingArray<Vertex> vertices;
    GrowingArray<std::uint16_t> indices;
    std::vector<VertexExtras> extras;
    std::vector<Float4> uniforms;
};

} // namespace vusk::engine
