/*
 * Hands the nine widget types to the caller's TypeRegistry in a single Add call. A new widget has
 * to join that list, and its header the includes above, or this call does not register it.
 */
#include "game/ui/widgets/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/widgets/Clickable.h"
#include "game/ui/widgets/ColorChanger.h"
#include "game/ui/widgets/Paginator.h"
#include "game/ui/widgets/PercentageFillBar.h"
#include "game/ui/widgets/PercentageFillText.h"
#include "game/ui/widgets/PressFeedback.h"
#include "game/ui/widgets/Pressable.h"
#include "game/ui/widgets/UberButton.h"
#include "game/ui/widgets/ZVKButton.h"

namespace vusk::game {

void RegisterWidgetTypes(engine::TypeRegistry& types) {
    types.Add<Clickable, ColorChanger, Paginator, PercentageFillBar, PercentageFillText, Pressable, PressFeedback,
              UberButton, ZVKButton>();
}

} // namespace vusk::game
