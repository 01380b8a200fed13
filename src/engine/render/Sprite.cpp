/*
 * Makes sprites by name through the atlas, and turns a sprite into quads that fill an area. Each
 * axis is cut by itself into strips: the near border, the middle in one or more pieces, and the
 * far border. Crossing the rows with the columns gives the quads, so a sliced sprite with borders
 * on all sides makes nine when they fit.
 */
#include "engine/render/Sprite.h"

#include "engine/math/Scalar.h"
#include "engine/render/Atlas.h"
#include "engine/render/Mesh.h"

namespace vusk::engine {
namespace {

/// Beyond this the tiles grow instead, so that a mesh stays within its indices.
constexpr float MAX_TILES_PER_AXIS = 100;

/// One column or row of quads.
struct Strip {
    // Positions are in the units of the area, and the uv values in those of the texture.
    float from;
    float to;
    float uvFrom;
    float uvTo;
};

template <class Visitor>
void ForEachStrip(const Sprite& sprite, const Rect& area, SpriteFill fill, int axis, Visitor&& visit) {
    const float length = area.Size()[axis];
    const float first = sprite.GetBorder().leftBottom[axis];
    const float last = sprite.GetBorder().rightTop[axis];
    // Borders of 30 and 10 in a length of 20 shrink by half, to 15 and 5. Their uv widths stay
    // whole, so the border is squeezed, not cropped.
    const float shrink = first + last > length ? length / (first + last) : 1;
    const float uvPerPixel = sprite.Uv().Size()[axis] / sprite.Size()[axis];

    const Strip whole{area.min[axis], area.max[axis], sprite.Uv().min[axis], sprite.Uv().max[axis]};
    const Strip middle{whole.from + first * shrink, whole.to - last * shrink, whole.uvFrom + first * uvPerPixel,
                       whole.uvTo - last * uvPerPixel};

    if (first > 0) {
        visit(Strip{whole.from, middle.from, whole.uvFrom, middle.uvFrom});
    }
    // No middle is left when the borders take up the whole length.
    if (const float room = length - first - last; room > 0) {
        // A sprite 100 long with borders of 10 has a tile of 80, so a room of 250 takes three
        // whole tiles and one of 10. The lower limit also keeps the tile above zero when the
        // borders use up the sprite's whole size, without which the loop would not end.
        const float tile =
            fill == SpriteFill::Tiled ? std::max(sprite.Size()[axis] - first - last, room / MAX_TILES_PER_AXIS) : room;
        for (int i = 0; static_cast<float>(i) * tile < room; ++i) {
            const float start = static_cast<float>(i) * tile;
            const float end = std::min(static_cast<float>(i + 1) * tile, room);
            // The last tile is cut, not squeezed: 10 of 80 shows the first eighth of the middle.
            visit(Strip{middle.from + start, middle.from + end, middle.uvFrom,
                        Lerp(middle.uvFrom, middle.uvTo, (end - start) / tile)});
        }
    }
    if (last > 0) {
        visit(Strip{middle.to, whole.to, middle.uvTo, whole.uvTo});
    }
}

} // namespace

Asset<Sprite> Sprite::LoadAsset(std::string_view name) {
    return std::make_shared<Sprite>(Global<Atlas>().MakeSprite(name));
}

bool Sprite::Exists(std::string_view name) {
    return Global<Atlas>().Has(name);
}

Sprite::Sprite(std::string name, std::shared_ptr<const Texture> texture, const Rect& uv, const Rect& area,
               const Border& border)
    : m_texture(std::move(texture)), m_uv(uv), m_area(area), m_border(border), m_name(std::move(name)) {}

Sprite::Sprite(const std::shared_ptr<const Texture>& texture)
    : Sprite({}, texture, {{0, 0}, {1, 1}}, Rect::FromCentre({}, texture->Size())) {}

void Sprite::AddTo(Mesh& mesh, const Rect& area, SpriteFill fill, Color color) const {
    if (area.IsEmpty()) {
        return;
    }
    // Axis 1 gives the rows and axis 0 the columns.
    ForEachStrip(*this, area, fill, 1, [&](const Strip& row) {
        ForEachStrip(*this, area, fill, 0, [&](const Strip& column) {
            mesh.AddQuad({{column.from, row.from}, {column.to, row.to}},
                         {{column.uvFrom, row.uvFrom}, {column.uvTo, row.uvTo}}, color);
        });
    });
}

} // namespace vusk::engine
