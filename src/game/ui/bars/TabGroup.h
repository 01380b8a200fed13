#pragma once

#include "base/Enum.h"
#include "engine/scene/Node.h"

namespace vusk::game {

/// The tabs of the collection screens.
VUSK_ENUM(TabState, Staff = 0, Traps = 1, Spells = 2, None = 3);

/// One tab of a tabbed screen: what shows while it is selected, and what shows while it is not.
struct TabGroup {
    static void Describe(engine::Type<TabGroup>& type);

    game::TabState TabState = game::TabState::None;
    engine::Ref<engine::Node> TabActive;
    engine::Ref<engine::Node> TabDisabled;

    /// Shows the selected look of the tab whose state is `selected`, and the other look of every other tab.
    static void Select(const std::vector<TabGroup>& tabs, game::TabState selected);
};

} // namespace vusk::game
