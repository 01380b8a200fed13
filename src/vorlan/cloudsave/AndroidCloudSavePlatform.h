#pragma once

#include "vorlan/cloudsave/ACloudSavePlatform.h"
#include "vorlan/cloudsave/LastUpload.h"
#include "vorlan/cloudsave/SavedGame.h"

namespace vusk::Vorlan {

/// Keeps the cloud copy as one saved game of the platform's game services, named after the application.
///
/// Loads and saves run one at a time, and only the newest waiting save is kept. A cloud copy is never overwritten
/// unseen: it must have been read, and be empty, unusable, this device's own, or turned down by the player. A request
/// that fails is only logged, and the next save tries again.
class AndroidCloudSavePlatform final : public ACloudSavePlatform {
public:
    static void Describe(engine::Type<AndroidCloudSavePlatform>& type);

    void Initialise() override;
    engine::Routine Load() override;
    void SaveCurrent() override;
    void ShowSaveSelectionUI() override;
    bool IsExecutingTasks() const override { return m_isExecuting; }
    void DeleteAllSaves() override;

private:
    struct SaveTask {
        CloudProfilePtr profile;
        std::string description;
    };

    void OnConflictResolved(const CloudProfilePtr& selectedProfile) override;
    void TakeCloudCopy(const CloudProfilePtr& profile);

    void QueueSave(CloudProfilePtr profile);
    void ExecuteNextTask();
    engine::Routine ExecuteTasks();

    engine::Routine LoadInternal();
    engine::Routine SaveInternal(SaveTask task);
    engine::Routine SaveToGoogle(SaveTask task);
    engine::Routine ShowUIInternal();
    engine::Routine LoadGameFromUI(std::string fileName);

    /// Opens and reads a saved game, and settles any disagreement with it. `upload` is the copy about to be saved.
    engine::Routine Open(std::string fileName, CloudProfilePtr upload = nullptr);
    /// Parses the copy on another thread when `aside`.
    engine::Routine ReadCurrent(bool aside);
    engine::Routine CompareWithLastUpload();
    platform::ISavedGames::Choice ResolveConflict(const SavedGame& original, const SavedGame& unmerged,
                                                  const CloudProfilePtr& upload);
    void UpdateProfileMetadata(const platform::SavedGameMetadata& metadata);
    bool CanCommit() const { return m_currentProfile.metadata.isOpen && m_isCurrentRead; }

    LastUpload m_lastSavedProfile;
    SavedGame m_currentProfile;
    /// Whether m_currentProfile's copy is really what its handle stands for.
    bool m_isCurrentRead = false;
    /// The winner of a conflict between two versions, until it has been compared with the device copy.
    CloudProfilePtr m_resolvedProfile;
    /// The seconds played that the saved game showed when it was first seen in this run.
    std::optional<std::int64_t> m_profileTimestamp;
    /// The player has kept the device copy, and it has yet to be uploaded.
    bool m_forceNoConflictResolution = false;
    /// A task that sees this change has been overtaken by the player's decision.
    int m_choicesMade = 0;

    bool m_isInitialised = false;
    bool m_isExecuting = false;
    /// A load is waiting or running.
    bool m_isLoading = false;
    std::optional<std::string> m_waitingFileFromUI;
    std::optional<SaveTask> m_waitingSave;
    engine::RoutineHandle m_loadThenSave;
};

} // namespace vusk::Vorlan
