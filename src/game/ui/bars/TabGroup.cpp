/*
 * Switches a set of tabs by showing one of two nodes for each, depending on whether its state
 * matches the selected one.
 */
#include "game/ui/bars/TabGroup.h"

#include "engine/content/Type.h"
#include "game/ui/widgets/UIExtensions.h"

namespace vusk::game {

void TabGroup::Describe(engine::Type<TabGroup>& type) {
    type.Field("tabState", &TabGroup::TabState)
        .Field("tabActive", &TabGroup::TabActive)
        .Field("tabDisabled", &TabGroup::TabDisabled);
}

// A state that no tab has leaves them all unselected; tabs sharing the state light up together.
void TabGroup::Select(const std::vector<TabGroup>& tabs, game::TabState selected) {
    for (const TabGroup& tab : tabs) {
        UIExtensions::SetVisible(tab.TabActive, tab.TabState == selected);
        UIExtensions::SetVisible(tab.TabDisabled, tab.TabState != selected);
    }
}

} // namespace vusk::game
