/*
 * Converts a size in pixels into pixels per canvas unit, either from the reference of a scaler or
 * from the design size.
 */
#include "engine/canvas/CanvasScaler.h"

#include "engine/content/Type.h"
#include "engine/render/Screen.h"

namespace vusk::engine {

void CanvasScaler::Describe(Type<CanvasScaler>& type) {
    type.Field("reference", &CanvasScaler::m_reference).Field("match", &CanvasScaler::m_match);
}

float CanvasScaler::ScaleToContainDesign(Vec2 pixels) {
    // The smaller ratio is the one at which both sides fit.
    return std::min(pixels.x / Screen::DESIGN_WIDTH, pixels.y / Screen::DESIGN_HEIGHT);
}

// With a match of 0.5, 1280 by 568 pixels against 640 by 1136 give √2 * √0.5 = 1.
float CanvasScaler::ScaleFor(Vec2 pixels) const {
    // Blending the exponents lets twice the width and half the height cancel out.
    return std::pow(pixels.x / m_reference.x, 1 - m_match) * std::pow(pixels.y / m_reference.y, m_match);
}

void CanvasScaler::CheckContent() const {
    // ScaleFor divides by both sides and raises the ratios to fractional powers.
    if (m_reference.x <= 0 || m_reference.y <= 0) {
        throw std::invalid_argument("the reference resolution must be positive");
    }
}

} // namespace vusk::engine
