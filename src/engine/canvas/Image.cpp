/*
 * Builds an image's mesh in two steps, the whole picture first and then the cut to the fill
 * amount, and tells the layout which size the sprite prefers.
 */
#include "engine/canvas/Image.h"

#include "engine/content/Type.h"

namespace vusk::engine {

void Image::Describe(Type<Image>& type) {
    type.Base<Graphic>()
        .Field("sprite", &Image::m_sprite, &Image::MarkContentDirty)
        .Field("mode", &Image::m_mode)
        .Field("keepAspect", &Image::m_keepAspect)
        .Field("fillMethod", &Image::m_fillMethod)
        .Field("fillAmount", &Image::m_fillAmount, &Image::MarkMeshDirty);
}

void Image::SetNativeSize() {
    if (m_sprite) {
        GetRect().SetSize(HORIZONTAL, m_sprite->Size().x);
        GetRect().SetSize(VERTICAL, m_sprite->Size().y);
    }
}

LayoutSize Image::Measure(int axis) {
    if (!m_sprite) {
        return {};
    }
    // A frame asks only for its borders, so that what it holds decides the size.
    const Vec2 borders = m_sprite->GetBorder().leftBottom + m_sprite->GetBorder().rightTop;
    // Decided for each axis alone. With borders of 12 on the left and right only, a sliced 64 by
    // 64 sprite prefers 24 by 64.
    const bool isFrame = m_mode == SpriteFill::Sliced && borders[axis] > 0;
    return {.preferred = isFrame ? borders[axis] : m_sprite->Size()[axis]};
}

Rect Image::PictureArea() const {
    const Rect area = GetRect().LocalRect();
    if (!m_keepAspect || !m_sprite) {
        return area;
    }
    const Vec2 own = m_sprite->Size();
    // A 50 by 50 sprite in an area of 200 by 100 takes the smaller scale, 2, and so becomes 100 by
    // 100.
    return Rect::FromCentre(area.Centre(), own * std::min(area.Width() / own.x, area.Height() / own.y));
}

void Image::Populate(Geometry& geometry) {
    const Rect area = PictureArea();
    if (area.IsEmpty()) {
        return;
    }
    if (m_sprite) {
        m_sprite->AddTo(geometry.mesh, area, m_mode);
    } else {
        geometry.mesh.AddQuad(area, {{0, 0}, {1, 1}});
    }
    // Cut by the picture's area, not the node's rectangle, so that the amount counts what shows.
    CutToFill(geometry.mesh, area, m_fillMethod, m_fillAmount);
}

void RawImage::Describe(Type<RawImage>& type) {
    type.Base<Graphic>().Field("uv", &RawImage::m_uv, &RawImage::MarkMeshDirty);
}

} // namespace vusk::engine
