#pragma once

#include "base/Enum.h"
#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace vusk::engine {

struct Mesh;

/// How a sprite fills a size other than its own: its middle is stretched or repeated, and its borders stay as they are.
VUSK_ENUM(SpriteFill, Sliced, Tiled);

/// A part of a texture, with a size and a pivot in design pixels. Content names one as "ui/icons/gold", and code gets
/// it from LoadAsset<Sprite>. Its atlas page is decoded when something on it is first drawn, or ahead of that on a
/// worker where a window shows every frame.
class Sprite {
public:
    /// The widths of the edges that keep their size.
    struct Border {
        Vec2 leftBottom;
        Vec2 rightTop;

        bool operator==(const Border&) const = default;
    };

    static Asset<Sprite> LoadAsset(std::string_view name);
    static bool Exists(std::string_view name);

    /// `area` is where the picture lies when its pivot is at the origin.
    Sprite(std::string name, std::shared_ptr<const Texture> texture, const Rect& uv, const Rect& area,
           const Border& border = {});

    /// A whole texture at one design pixel to a pixel, with the pivot in the middle.
    explicit Sprite(const std::shared_ptr<const Texture>& texture);

    const std::string& Name() const { return m_name; }
    const std::shared_ptr<const Texture>& GetTexture() const { return m_texture; }
    const Rect& Uv() const { return m_uv; }
    const Rect& Area() const { return m_area; }
    Vec2 Size() const { return m_area.Size(); }
    const Border& GetBorder() const { return m_border; }
    bool HasBorder() const { return m_border != Border{}; }

    /// Adds quads that fill `area`. Borders that do not fit shrink in proportion.
    void AddTo(Mesh& mesh, const Rect& area, SpriteFill fill, Color color = {}) const;

private:
    std::shared_ptr<const Texture> m_texture;
    Rect m_uv;
    Rect m_area;
    Border m_border;
    std::string m_name;
};

} // namespace vusk::engine
