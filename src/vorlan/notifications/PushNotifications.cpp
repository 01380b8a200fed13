#include "vorlan/notifications/PushNotifications.h"

#include "engine/Global.h"

namespace vusk::Vorlan {

PushNotifications& PushNotifications::Instance() {
    return engine::Global<PushNotifications>();
}

} // namespace vusk::Vorlan
