#pragma once

#include "engine/scene/Component.h"
#include "game/ui/bars/BadgeTypes.h"

namespace vusk::game {

class Badge;
class CountBadge;

/// The badges of one button, of which at most one shows. A layout may leave out any of them.
class BadgeUI final : public engine::Component {
public:
    static void Describe(engine::Type<BadgeUI>& type);

    /// Shows the badge of that type and hides the others; None hides all. The count is for the count badge.
    void SetBadge(BadgeTypes type, int count = 0);

private:
    engine::Ref<Badge> m_exclaimBadge;
    engine::Ref<Badge> m_newBadge;
    engine::Ref<CountBadge> m_countBadge;
};

} // namespace vusk::game
