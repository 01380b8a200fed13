#pragma once

#include "engine/scene/Component.h"
#include "vorlan/cloudsave/ICloudSavePlatform.h"

namespace vusk::Vorlan {

/// What every cloud has in common: comparing its copy with the device's, and asking the player, one prompt at a time.
class ACloudSavePlatform : public engine::Component, public ICloudSavePlatform {
public:
    /// The preference that names the account whose cloud copy was last taken.
    static constexpr std::string_view USER_KEY = "CloudSavePlatform.LastUserID";

    static void Describe(engine::Type<ACloudSavePlatform>& type);

    bool IsResolvingConflict() const override { return m_isResolvingConflict; }
    void ShowSaveSelectionUI() override {}
    bool IsExecutingTasks() const override { return false; }
    void DeleteAllSaves() override;

protected:
    /// Ends once the two copies agree, or one has been chosen.
    engine::Routine ResolveServerData(CloudProfilePtr serverProfile);

    /// `selectedProfile` is null when the player chose a device copy that does not exist. An exception from here is
    /// logged, and the prompt still ends.
    virtual void OnConflictResolved(const CloudProfilePtr& selectedProfile);

    void FireCloudSaveChanged();

private:
    engine::Routine ResolveConflict(CloudProfilePtr localProfile, CloudProfilePtr serverProfile);
    void Settle(const CloudProfilePtr& selectedProfile);

    bool m_isResolvingConflict = false;
};

} // namespace vusk::Vorlan
