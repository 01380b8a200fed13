/*
 * Passes one tap on to the content's actions, then the code's listeners, then the online services.
 */
#include "game/ui/widgets/Clickable.h"

#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineServiceManager.h"

namespace vusk::game {

void Clickable::Describe(engine::Type<Clickable>& type) {
    type.Field("onClick", &Clickable::m_onClick);
}

// The order matters: an exception from an action skips the listeners and the refresh.
void Clickable::Click(const engine::PointerEvent& event) {
    m_onClick.Invoke();
    OnClick.Raise({event.position.x, event.position.y, 0});
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        online->ConsiderRefreshingServices();
    }
}

} // namespace vusk::game
