#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// The size in pixels that a window on a desktop was meant to open at. Nothing reads it: the desktop program chooses
/// its window from the screen it finds.
class FixPCResolution final : public engine::Component {
public:
    static void Describe(engine::Type<FixPCResolution>& type);

    int BaseWidth() const { return m_baseWidth; }
    int BaseHeight() const { return m_baseHeight; }

private:
    int m_baseWidth = 0;
    int m_baseHeight = 0;
};

} // namespace vusk::game
