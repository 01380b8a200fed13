#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace vusk::engine {

/// Draws a sprite with its pivot at the node. Without a sprite it draws nothing.
class SpriteRenderer final : public Renderer {
public:
    static void Describe(Type<SpriteRenderer>& type);

    const std::shared_ptr<const Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    /// Mirrors about the pivot, and unlike a negative scale leaves the children alone.
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    /// Zero on an axis stands for the sprite's own size there. The pivot keeps its place in proportion.
    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size) { m_size = size; }
    void SetFill(SpriteFill fill) { m_fill = fill; }

    Rect Bounds() const override;
    void Draw(const View& view, Batcher& batcher) override;

private:
    Rect LocalArea() const;
    Transform FlippedWorld() const;

    std::shared_ptr<const Sprite> m_sprite;
    Color m_color;
    Vec2 m_size;
    SpriteFill m_fill = SpriteFill::Sliced;
    bool m_flipX = false;
    bool m_flipY = false;
};

} // namespace vusk::engine
