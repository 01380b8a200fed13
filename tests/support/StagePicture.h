#pragma once

#include "engine/Engine.h"
#include "engine/canvas/StageView.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace vusk::test {

/// How much of a stage's picture something covers, from 0 to 1, as the cameras draw it now.
inline double DrawnShareOf(const engine::StageView& stage) {
    if (!stage.Picture()) {
        return 0;
    }
    const engine::Bitmap picture = engine::Global<engine::RenderSystem>().Read(*stage.Picture());
    std::size_t drawn = 0;
    for (std::size_t alpha = 3; alpha < picture.bytes.size(); alpha += 4) {
        drawn += picture.bytes[alpha] > 0 ? 1 : 0;
    }
    return picture.bytes.empty() ? 0 : static_cast<double>(drawn) / static_cast<double>(picture.bytes.size() / 4);
}

} // namespace vusk::test
