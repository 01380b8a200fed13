/*
 * Binds each switch to the name under which published data refers to it; both platform blocks are
 * of one described type, so they share the same three inner names.
 */
#include "game/gameserver/RemoteSettings.h"

namespace vusk::game {

void RemoteSettings::PlatformSettings::Describe(engine::Type<PlatformSettings>& type) {
    type.Field("saveProfileBackup", &PlatformSettings::m_saveProfileBackup)
        .Field("submitProfileUpdates", &PlatformSettings::m_submitProfileUpdates)
        .Field("submitProfileLoss", &PlatformSettings::m_submitProfileLoss);
}

void RemoteSettings::Describe(engine::Type<RemoteSettings>& type) {
    type.Field("androidSettings", &RemoteSettings::m_androidSettings)
        .Field("iosSettings", &RemoteSettings::m_iosSettings);
}

} // namespace vusk::game
