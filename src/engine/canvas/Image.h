#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/MeshFill.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/render/Sprite.h"

namespace vusk::engine {

/// Fills its rectangle with a sprite, nine-sliced if that has borders, or without one with plain colour.
class Image final : public Graphic, public ILayoutElement {
public:
    static void Describe(Type<Image>& type);

    const std::shared_ptr<const Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { ChangeContent(m_sprite, std::move(sprite)); }

    void SetMode(SpriteFill mode) { ChangeLook(m_mode, mode); }

    /// Shows the sprite as large as fits without stretching it, in the middle.
    bool KeepsAspect() const { return m_keepAspect; }
    void SetKeepAspect(bool keep) { ChangeLook(m_keepAspect, keep); }

    /// How much of the picture shows, from 0 to 1. It counts only with a fill method.
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { ChangeLook(m_fillAmount, amount > 0 ? std::min(amount, 1.0f) : 0); }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { ChangeLook(m_fillMethod, method); }

    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    LayoutSize Measure(int axis) override;

private:
    void Populate(Geometry& geometry) override;
    const Texture* MainTexture() const override { return m_sprite ? m_sprite->GetTexture().get() : nullptr; }
    Rect PictureArea() const;

    std::shared_ptr<const Sprite> m_sprite;
    SpriteFill m_mode = SpriteFill::Sliced;
    FillMethod m_fillMethod = FillMethod::None;
    float m_fillAmount = 1;
    bool m_keepAspect = false;
};

/// Fills its rectangle with a texture that is not in an atlas, such as a render target or a downloaded picture.
class RawImage final : public Graphic {
public:
    static void Describe(Type<RawImage>& type);

    const std::shared_ptr<const Texture>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<const Texture> texture) { m_texture = std::move(texture); }

    const Rect& UvRect() const { return m_uv; }
    void SetUvRect(Rect uv) { ChangeLook(m_uv, uv); }

private:
    void Populate(Geometry& geometry) override { geometry.mesh.AddQuad(GetRect().LocalRect(), m_uv); }
    const Texture* MainTexture() const override { return m_texture.get(); }

    std::shared_ptr<const Texture> m_texture;
    Rect m_uv{{0, 0}, {1, 1}};
};

} // namespace vusk::engine
