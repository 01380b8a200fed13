#include "game/ui/widgets/ColorChanger.h"

#include "engine/canvas/Image.h"
#include "engine/content/Type.h"

namespace vusk::game {

void ColorChanger::Describe(engine::Type<ColorChanger>& type) {
    type.Field("color", &ColorChanger::m_color);
}

void ColorChanger::OnCreate() {
    m_image = GetComponent<engine::Image>();
    if (auto* image = m_image.Get()) {
        m_color = image->GetColor();
        image->SetColor(engine::Color{});
    }
    Apply();
}

void ColorChanger::OnUpdate() {
    if (m_color != m_lastColor) {
        Apply();
    }
}

void ColorChanger::Apply() {
    // The tint belongs to this image alone, so that images that share its material keep their colours.
    if (auto* image = m_image.Get()) {
        image->SetTint(m_color);
    }
    m_lastColor = m_color;
}

} // namespace vusk::game
