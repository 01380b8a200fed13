#pragma once

#include "engine/content/Type.h"

namespace vusk::game {

/// Switches that the operators can change without a new build.
class RemoteSettings {
public:
    class PlatformSettings {
    public:
        static void Describe(engine::Type<PlatformSettings>& type);

        bool IsSavingProfileBackup() const { return m_saveProfileBackup; }

        // These two are crossed over, and published tables are written to match.
        bool IsReportingProfileLossEnabled() const { return m_submitProfileUpdates; }
        bool IsReportingProfileUpdatesEnabled() const { return m_submitProfileLoss; }

    private:
        bool m_saveProfileBackup = true;
        bool m_submitProfileUpdates = false;
        bool m_submitProfileLoss = false;
    };

    static void Describe(engine::Type<RemoteSettings>& type);

    const PlatformSettings& Settings() const { return m_androidSettings; }

private:
    PlatformSettings m_androidSettings;
    PlatformSettings m_iosSettings;
};

} // namespace vusk::game
