/*
 * Describes the funnel definitions to the engine's type system, finds the one in use for a type
 * and keeps its progress. LoadPrefs has to run before GetFunnelDefinition for the device's switch
 * to affect the boot funnel.
 */
#include "game/analytics/FunnelData.h"

#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::KeyValueStorage;

void FunnelData::FunnelDefintion::Describe(engine::Type<FunnelDefintion>& type) {
    type.Field("type", &FunnelDefintion::m_type)
        .Field("id", &FunnelDefintion::m_id)
        .Field("version", &FunnelDefintion::m_version)
        .Field("enabled", &FunnelDefintion::m_enabled)
        .Field("repeatable", &FunnelDefintion::m_repeatable);
}

void FunnelData::Describe(engine::Type<FunnelData>& type) {
    type.Field("version", &FunnelData::m_version).Field("funnelDefinitions", &FunnelData::m_funnelDefinitions);
}

int FunnelData::FunnelDefintion::CurrentFunnelIndex() const {
    if (m_repeatable) {
        return m_currentFunnelIndex;
    }
    // The key holds the type and not the id, so definitions of one type share their stored
    // progress.
    return KeyValueStorage::GetValue<int>(std::string(FUNNELS_INITIALISED) + ToString(m_type), -1);
}

void FunnelData::FunnelDefintion::SetCurrentFunnelIndex(int index) {
    if (m_repeatable) {
        m_currentFunnelIndex = index;
    } else {
        KeyValueStorage::SetValue(std::string(FUNNELS_INITIALISED) + ToString(m_type), index);
    }
}

FunnelData::FunnelDefintion* FunnelData::GetFunnelDefinition(FunnelType type) {
    for (FunnelDefintion& definition : m_funnelDefinitions) {
        // Disabled definitions are passed over, so a later enabled one of the same type can be
        // found. The pointer leads into the vector and is lost if that reallocates.
        if (definition.m_type == type && definition.m_enabled) {
            return &definition;
        }
    }
    return nullptr;
}

void FunnelData::LoadPrefs() {
    const auto* preferences = engine::FindService<engine::IPreferences>();
    // Without preferences or a stored value the funnel is on; only a stored 0 turns it off.
    const bool bootEnabled = !preferences || preferences->GetInt(ENABLE_BOOT_FUNNEL, 1) != 0;
    for (FunnelDefintion& definition : m_funnelDefinitions) {
        if (definition.m_type == FunnelType::Boot) {
            // Replaces the loaded value in both directions.
            definition.m_enabled = bootEnabled;
        }
    }
}

} // namespace vusk::game
