#pragma once

#include "base/Enum.h"
#include "engine/content/Type.h"

#include <string>
#include <vector>

namespace vusk::game {

/// The funnels: paths through the game whose numbered steps are each reported once, to see how far players get and
/// where they give up. The steps of a funnel that is not repeatable are stored under "str:fnl" and the type's name; a
/// repeatable one starts again in every run.
struct FunnelData {
    VUSK_NESTED_ENUM(FunnelType, NUF, RoomsUnlocked, Prestiges, Monsters, EnableNotifications, Monetization, Social,
                     RateGame, IVI, FirstTimeOffer, Traps, Spellcards, LTEAcquire, LTEFOMO, DailyLogins, AutoTap,
                     Subscription, MonthlyCard, Boot);

    static constexpr const char* FUNNELS_INITIALISED = "str:fnl";
    /// The device's switch for the boot funnel, which the remote settings write.
    static constexpr const char* ENABLE_BOOT_FUNNEL = "EnableFunnel.Boot";

    struct FunnelDefintion {
        static void Describe(engine::Type<FunnelDefintion>& type);

        FunnelType Type() const { return m_type; }
        const std::string& ID() const { return m_id; }
        int Version() const { return m_version; }
        void SetVersion(int version) { m_version = version; }
        bool Enabled() const { return m_enabled; }
        void SetEnabled(bool enabled) { m_enabled = enabled; }
        bool Repeatable() const { return m_repeatable; }
        /// -1 before the first step.
        int CurrentFunnelIndex() const;
        void SetCurrentFunnelIndex(int index);

        FunnelType m_type = FunnelType::NUF;
        std::string m_id;
        int m_version = 1;
        bool m_enabled = true;
        bool m_repeatable = false;
        int m_currentFunnelIndex = -1;
    };

    static void Describe(engine::Type<FunnelData>& type);

    int Version() const { return m_version; }
    std::vector<FunnelDefintion>& FunnelDefinitions() { return m_funnelDefinitions; }
    /// The first enabled definition of the type, or null.
    FunnelDefintion* GetFunnelDefinition(FunnelType type);
    /// Applies the device's switch of the boot funnel.
    void LoadPrefs();

    int m_version = 1;
    std::vector<FunnelDefintion> m_funnelDefinitions;
};

} // namespace vusk::game
