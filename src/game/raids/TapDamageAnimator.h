#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace vusk::game {

/// One tap flash: it shows one of its images for a moment where a tap struck. Successive taps go on to the next image.
class TapDamageAnimator final : public engine::Component {
public:
    static void Describe(engine::Type<TapDamageAnimator>& type);

    /// An image is being shown.
    bool Visible() const { return m_displaying != -1; }
    /// Shows the image after `previousIndex` (wrapping round) and answers its index.
    int PlayNext(int previousIndex);

private:
    engine::Routine Display(int index);

    float m_visibleSeconds = 0.5F;
    std::vector<engine::Ref<engine::Node>> m_images;
    int m_displaying = -1;
    engine::RoutineHandle m_display;
};

} // namespace vusk::game
