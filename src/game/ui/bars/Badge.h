#pragma once

#include "engine/scene/Component.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// Marks the node of one badge of a BadgeUI.
class Badge : public engine::Component {};

/// A badge that shows how many things wait: up to 9, and "9+" above.
class CountBadge final : public Badge {
public:
    static void Describe(engine::Type<CountBadge>& type);

    void SetCount(int count);

private:
    engine::Ref<Vorlan::SmartText> m_text;
};

} // namespace vusk::game
