#pragma once

#include "game/app/managers/SingletonInstance.h"
#include "vorlan/cloudsave/ICloudSaveFactory.h"

namespace vusk::game {

/// Keeps the profile and its copy in the cloud in step. It starts cloud save during start-up, uploads every six
/// minutes, when the profile asks and on resuming, and puts a disagreement between the copies to the player.
///
/// A cloud copy that the player or the platform settles on replaces the store, and the profile loads again from it.
/// One that the store refuses changes nothing: the prompt ends, and the device copy stays.
class ZVKCloudSaveHelper final : public SingletonInstance<ZVKCloudSaveHelper> {
public:
    static constexpr double AUTO_SAVE_FREQUENCY = 360;

    /// A choice that the player has yet to make. Calling back ends it.
    struct CloudConflict {
        /// Null when this device's copy is not to be offered, which the player may still choose.
        Vorlan::CloudProfilePtr LocalProfile;
        Vorlan::CloudProfilePtr ServerProfile;
        Vorlan::ICloudSaveFactory::SelectionCallback OnSelectedCallback;
    };

    /// Ends once the cloud copy has been read and any conflict settled, or at once when the player is signed out.
    engine::Routine Initialise();

    /// Saves when six minutes have passed since the last attempt or prompt, or at once when forced.
    void AttemptSaveNow(bool forceNow);
    void SaveToCloud();

    void ShowConflictResolution(Vorlan::CloudProfilePtr localProfile, Vorlan::CloudProfilePtr serverProfile,
                                Vorlan::ICloudSaveFactory::SelectionCallback onSelectedCallback);

    /// Null unless the player is being asked.
    std::shared_ptr<const CloudConflict> CurrentConflict() const { return m_currentConflict; }

private:
    void OnUpdate() override;

    void OnApplicationPaused(bool paused);
    void OnCloudConflictResolved(const Vorlan::CloudProfile& saveData);
    void OnCloudSaveChanged();
    bool IsPlatformBusy() const;
    void OpenPrompt();

    bool m_isInitialised = false;
    /// Seconds since the start. Below 0 until cloud save has started.
    double m_lastCloudSaveSyncTime = -1;
    std::shared_ptr<const CloudConflict> m_currentConflict;
};

} // namespace vusk::game
