#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace vusk::engine {
class Image;
}

namespace vusk::game {

/// Lets an animation colour one image alone: the image's own colour moves into `color` when it is created, and from
/// then on whatever `color` holds tints that image, and no other. It looks once a frame and applies only a change.
class ColorChanger final : public engine::Component {
public:
    static void Describe(engine::Type<ColorChanger>& type);

    engine::Color GetColor() const { return m_color; }
    /// The colour last applied.
    engine::Color LastColor() const { return m_lastColor; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    void Apply();

    engine::Color m_color;
    engine::Color m_lastColor{0, 0, 0, 1};
    engine::Ref<engine::Image> m_image;
};

} // namespace vusk::game
