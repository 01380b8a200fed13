#pragma once

#include "engine/scene/Component.h"

namespace vusk::engine {

/// The ear that spatial sounds are measured from: the one enabled last. Without one, it is at the world's origin.
class AudioListener final : public Component {
public:
    void OnEnable() override;
};

} // namespace vusk::engine
