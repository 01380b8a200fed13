#pragma once

#include "engine/scene/Component.h"

namespace vusk::engine {
class Text;
}

namespace vusk::game {

/// Shows a percentage on the Text of its node: "12.5%", with the device's decimal separator.
class PercentageFillText final : public engine::Component {
public:
    /// At most 7 significant digits, without trailing zeros.
    void SetValue(float value) const;
};

} // namespace vusk::game
