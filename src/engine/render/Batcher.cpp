#include "engine/render/Batcher.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <cstring>

namespace vusk::engine {
namespace {

constexpr std::size_t MAX_BATCH_VERTICES = UINT16_MAX + 1;
constexpr std::array<std::uint16_t, 6> QUAD_INDICES{0, 1, 2, 2, 3, 0};

/// How many vertices ahead of the one being written a mesh is asked for. Meshes are short and lie apart on the heap, so
/// the processor's own look-ahead starts too late for them, and the writing waited for memory.
constexpr std::size_t FETCH_AHEAD = 8;
constexpr std::size_t CACHE_LINE = 64;

/// Asks for the memory `offset` bytes on from `start`, which may lie past the end of its array: a fetch never faults.
void Fetch(const void* start, std::size_t offset) {
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(start) + offset));
}

std::uint8_t ToByte(float channel) {
    // Written so that a NaN becomes 0.
    const float scaled = channel * 255 + 0.5f;
    const float floored = scaled > 0 ? scaled : 0;
    return static_cast<std::uint8_t>(floored < 255 ? floored : 255);
}

DrawList::Rgba ToBytes(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

DrawList::Area ToArea(const Rect& rect) {
    return {rect.min.x, rect.min.y, rect.max.x, rect.max.y};
}

DrawList::Matrix ToMatrix(const Transform& world) {
    const auto& [x, y, origin] = world;
    return {x.x, x.y, 0, 0, y.x, y.y, 0, 0, 0, 0, 1, 0, origin.x, origin.y, origin.z, 1};
}

/// Writes every field once, rather than copying the whole pattern and then writing most of it again: this runs for
/// every vertex of a frame.
void Place(DrawList::Vertex& vertex, const DrawList::Vertex& pattern, Vec3 position, Vec2 uv, DrawList::Rgba color) {
    vertex = {position.x, position.y,   position.z,    uv.x,         uv.y,
              color,      pattern.tint, pattern.flash, pattern.slot, pattern.covers};
}

/// Equal bits convert to equal bytes, whatever they hold; unlike ==, this never takes a NaN for a new colour, and
/// compiles to one comparison rather than four.
bool SameBits(const Color& a, const Color& b) {
    return std::memcmp(&a, &b, sizeof(Color)) == 0;
}

const Material& MaterialOf(const Paint& paint) {
    return paint.material ? *paint.material : *Material::Default();
}

} // namespace

void Batcher::Begin(DrawList& list, int textureSlots) {
    static std::uint64_t listsBegun = 0;
    list.Clear();
    m_list = &list;
    m_listNumber = ++listsBegun;
    m_textureSlots = std::clamp(textureSlots, 1, DrawList::MAX_TEXTURES);
}

void Batcher::BeginPass(const View& view, const Texture* target, std::optional<Color> clearColor) {
    m_view = view;
    m_clips.assign(1, view.viewport);
    m_open = nullptr;

    DrawList::Pass& pass = m_list->passes.emplace_back();
    pass.target = target;
    pass.viewport = ToArea(view.viewport);
    pass.worldToClip = view.WorldToClip();
    pass.firstBatch = m_list->batches.size();
    if (clearColor) {
        pass.clearColor = {clearColor->r, clearColor->g, clearColor->b, clearColor->a};
    }
}

void Batcher::PushClip(const Rect& area, const Transform& world) {
    const Rect bounds = world.Bounds(area);
    const auto onTarget = [&](Vec2 corner) {
        return m_view.ViewportToTarget(m_view.WorldToViewport({corner, world.origin.z}));
    };
    m_clips.push_back(m_clips.back().Intersection({onTarget(bounds.min), onTarget(bounds.max)}));
}

void Batcher::PopClip() {
    if (m_clips.size() < 2) {
        throw std::logic_error("There is no clip to pop");
    }
    m_clips.pop_back();
}

void Batcher::Add(const Mesh& mesh, const Transform& world, const Paint& paint) {
    if (mesh.indices.empty() || IsClippedAway()) {
        return;
    }
    Brush brush = Mix(paint, world);
    if (brush.code) {
        AddWithCode(mesh, brush, paint);
        return;
    }
    brush.pattern.slot = MakeRoom(brush.texture, mesh.vertices.size());
    Write(mesh, brush);
}

void Batcher::AddQuad(const Rect& area, const Rect& uv, const Transform& world, const Paint& paint) {
    if (IsClippedAway()) {
        return;
    }
    Brush brush = Mix(paint, world);
    if (brush.code) {
        m_scratch.Clear();
        m_scratch.AddQuad(area, uv);
        AddWithCode(m_scratch, brush, paint);
        return;
    }
    brush.pattern.slot = MakeRoom(brush.texture, 4);
    WriteIndices(QUAD_INDICES);

    const Vec3 corner = brush.world.Point(area.min);
    const Vec3 right = brush.world.xAxis * area.Width();
    const Vec3 up = brush.world.yAxis * area.Height();
    const DrawList::Vertex& pattern = brush.pattern;
    DrawList::Vertex* vertices = m_list->vertices.Extend(4);
    Place(vertices[0], pattern, corner, uv.min, pattern.color);
    Place(vertices[1], pattern, corner + up, {uv.min.x, uv.max.y}, pattern.color);
    Place(vertices[2], pattern, corner + up + right, uv.max, pattern.color);
    Place(vertices[3], pattern, corner + right, {uv.max.x, uv.min.y}, pattern.color);
}

Batcher::Brush Batcher::Mix(const Paint& paint, const Transform& world) {
    Brush brush{.pattern = {.covers = 1}, .color = paint.color, .world = world, .texture = paint.texture};
    if (paint.material || paint.overrides) {
        const Material& material = MaterialOf(paint);
        const Shader& shader = *material.GetShader();
        const Shading shading = material.Properties().Shade(shader.Properties(), paint.overrides);
        brush.pattern.tint = ToBytes(shading.tint);
        brush.pattern.flash = ToBytes(shading.flashColor.WithAlpha(shading.flash));
        brush.pattern.covers = shader.GetBlend() == Blend::Alpha;
        brush.color = brush.color * shading.color;
        brush.world = world * Transform{{1, shading.skew.y}, {shading.skew.x, 1}};
        brush.texture = paint.texture ? paint.texture : material.MainTexture().get();
        brush.code = shader.Code();
    }
    brush.texture = brush.texture ? brush.texture : &Texture::White();
    brush.pattern.color = ToBytes(brush.color);
    return brush;
}

void Batcher::AddWithCode(const Mesh& mesh, Brush brush, const Paint& paint) {
    DrawList::Batch& batch = StartBatch();
    batch.textures[batch.textureCount++] = brush.texture;
    batch.effect = {brush.code, ToMatrix(brush.world), m_list->extras.size(), m_list->uniforms.size()};

    for (const std::string& name : brush.code->uniforms) {
        const bool isOverridden = paint.overrides && paint.overrides->Has(name);
        const auto [x, y, z, w] = (isOverridden ? *paint.overrides : MaterialOf(paint).Properties()).GetVector(name);
        m_list->uniforms.push_back({x, y, z, w});
    }
    for (const auto& [position, color, uv0, uv1, normal, tangent] : mesh.vertices) {
        m_list->extras.push_back(
            {{uv1.x, uv1.y}, {normal.x, normal.y, normal.z}, {tangent.x, tangent.y, tangent.z, tangent.w}});
    }
    // The code works in the mesh's own space, so the device does the placing.
    brush.world = {};
    Write(mesh, brush);
    m_open = nullptr;
}

void Batcher::Write(const Mesh& mesh, const Brush& brush) {
    // The first vertices are asked for before the indices are written, so that they are on their way meanwhile.
    const std::size_t ahead = std::min(mesh.vertices.size(), FETCH_AHEAD) * sizeof(Vertex);
    for (std::size_t offset = 0; offset < ahead; offset += CACHE_LINE) {
        Fetch(mesh.vertices.data(), offset);
    }
    WriteIndices(mesh.indices);

    // Held here rather than read through the brush, which the compiler would otherwise read again for every vertex in
    // case a write to the list had changed it.
    const DrawList::Vertex pattern = brush.pattern;
    const Transform world = brush.world;
    const Color tint = brush.color;

    // Runs of vertices share a colour, which is dearer to convert than to compare. White times the brush's colour is
    // the brush's colour, which the pattern holds already.
    Color lastColor;
    DrawList::Rgba color = pattern.color;
    DrawList::Vertex* out = m_list->vertices.Extend(mesh.vertices.size());
    for (const Vertex& vertex : mesh.vertices) {
        Fetch(&vertex, FETCH_AHEAD * sizeof(Vertex));
        if (!SameBits(vertex.color, lastColor)) {
            lastColor = vertex.color;
            color = ToBytes(vertex.color * tint);
        }
        Place(*out++, pattern, world.Point(vertex.position), vertex.uv0, color);
    }
}

void Batcher::WriteIndices(std::span<const std::uint16_t> indices) {
    const std::size_t base = m_list->vertices.Size() - m_open->firstVertex;
    std::uint16_t* out = m_list->indices.Extend(indices.size());
    for (const std::uint16_t index : indices) {
        *out++ = static_cast<std::uint16_t>(base + index);
    }
    m_open->indexCount += indices.size();
}

std::uint8_t Batcher::MakeRoom(const Texture* texture, std::size_t vertexCount) {
    if (!m_open || m_open->clip != ToArea(m_clips.back()) ||
        m_list->vertices.Size() - m_open->firstVertex + vertexCount > MAX_BATCH_VERTICES) {
        StartBatch();
    }
    for (int slot = 0; slot < m_open->textureCount; ++slot) {
        if (m_open->textures[slot] == texture) {
            return static_cast<std::uint8_t>(slot);
        }
    }
    if (m_open->textureCount == m_textureSlots) {
        StartBatch();
    }
    m_open->textures[m_open->textureCount] = texture;
    return static_cast<std::uint8_t>(m_open->textureCount++);
}

DrawList::Batch& Batcher::StartBatch() {
    ++m_list->passes.back().batchCount;
    m_open = &m_list->batches.emplace_back();
    m_open->firstVertex = m_list->vertices.Size();
    m_open->firstIndex = m_list->indices.Size();
    m_open->clip = ToArea(m_clips.back());
    return *m_open;
}

} // namespace vusk::engine
