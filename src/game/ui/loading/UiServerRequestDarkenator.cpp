/*
 * Switches on two levels: Initialise sets the three parts one by one, while SetVisible shows or
 * hides the node's first child as a whole. Choosing the parts therefore does not bring up that
 * child.
 */
#include "game/ui/loading/UiServerRequestDarkenator.h"

#include "engine/content/Type.h"
#include "game/ui/widgets/UIExtensions.h"

namespace vusk::game {

void UiServerRequestDarkenator::Describe(engine::Type<UiServerRequestDarkenator>& type) {
    type.Field("darkenator", &UiServerRequestDarkenator::m_darkenator)
        .Field("inputBlocker", &UiServerRequestDarkenator::m_inputBlocker)
        .Field("spinner", &UiServerRequestDarkenator::m_spinner)
        .Action("Show", &UiServerRequestDarkenator::Show)
        .Action("Hide", &UiServerRequestDarkenator::Hide);
}

void UiServerRequestDarkenator::Initialise(bool darkinate, bool showSpinner, bool blockInput) {
    UIExtensions::SetVisible(m_darkenator, darkinate);
    UIExtensions::SetVisible(m_spinner, showSpinner);
    UIExtensions::SetVisible(m_inputBlocker, blockInput);
}

void UiServerRequestDarkenator::SetVisible(bool visible) {
    // Without children there is nothing to switch, and front() on an empty list would be
    // undefined.
    if (GetNode().Children().empty()) {
        return;
    }
    UIExtensions::SetVisible(GetNode().Children().front(), visible);
}

} // namespace vusk::game
