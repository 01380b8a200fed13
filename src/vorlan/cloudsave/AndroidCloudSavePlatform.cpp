/*
 * Runs loads, picks from the chooser and saves against one saved game, through a single routine,
 * ExecuteTasks, that empties one waiting slot for each kind of work. Open fetches the handle and
 * its contents into m_currentProfile, then compares them with the record of the last upload and
 * prompts if they disagree. SaveInternal commits only over a handle that is open and read. Each
 * decision by the player raises m_choicesMade, which is how a task suspended across a prompt
 * learns that its own copy is out of date.
 */
#include "vorlan/cloudsave/AndroidCloudSavePlatform.h"

#include "base/ScopeExit.h"
#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/content/Type.h"
#include "engine/render/RenderSystem.h"
#include "platform/IGameServices.h"
#include "vorlan/cloudsave/Answer.h"
#include "vorlan/cloudsave/CloudSaveLog.h"
#include "vorlan/cloudsave/CloudSaveManager.h"
#include "vorlan/core/Application.h"

#include <future>

namespace vusk::Vorlan {

using engine::Routine;
using platform::SavedGameMetadata;
using platform::SavedGameStatus;

namespace {

constexpr unsigned MAX_DISPLAYED_SAVE_GAMES = 1;
constexpr bool ALLOW_CREATE_SAVE_GAMES = false;
constexpr bool ALLOW_DELETE_SAVE_GAMES = true;
constexpr int COVER_WIDTH = 450;
constexpr int COVER_HEIGHT = 800;

ICloudSaveFactory& Factory() {
    return CloudSaveManager::Factory();
}

bool IsSignedIn() {
    const auto* services = engine::FindService<platform::IGameServices>();
    return services && services->IsAuthenticated();
}

// Null when there is no game service or it offers no saved games. It is looked up at each use,
// because the answer may change while a routine is suspended.
platform::ISavedGames* Client() {
    auto* services = engine::FindService<platform::IGameServices>();
    return services ? services->SavedGames() : nullptr;
}

// Drawing the cover and encoding it take longer than a frame may, so both run beside the frames for this long before
// the upload takes the cover, waiting for whatever is left. Game time, so that a scripted run goes the same way on any
// machine.
constexpr double COVER_SECONDS = 0.5;
constexpr double PARSING_SECONDS = 0.05;

/// The cover: the screen as it is when the save is made. The graphics device draws it beside the frames that follow,
/// and once drawn it is encoded on another thread.
class Cover {
public:
    // Starts the capture at once, so a Cover has to be built when the frame to be shown is
    // complete.
    Cover() : m_capture(engine::Global<engine::RenderSystem>().StartCapture(COVER_WIDTH, COVER_HEIGHT)) {}

    /// Hands the picture to the encoder as soon as it is drawn. Called once a frame.
    void Poll() {
        // The future becomes valid when encoding starts, so later polls do not start it again.
        if (!m_png.valid() && m_capture.IsDrawn()) {
            Encode();
        }
    }

    // Call once, since get() empties the future. It blocks until the encoder is done, and starts
    // the encoder first if no poll found the picture drawn.
    Bytes Take() {
        if (!m_png.valid()) {
            Encode();
        }
        return m_png.get();
    }

private:
    void Encode() {
        if (m_capture.IsBlank()) {
            m_png = std::async(std::launch::async, [] { return BlankPng(); });
            return;
        }
        // The picture moves into the task, so the other thread never touches this Cover.
        m_png = std::async(std::launch::async, [picture = m_capture.Take()] { return picture.ToPng(); });
    }

    /// Without a graphics device every cover is the same blank picture, which is encoded once: a blank picture is the
    /// slowest kind to compress, and a long run without a device saves thousands of times.
    static Bytes BlankPng() {
        static const Bytes png = engine::Bitmap(COVER_WIDTH, COVER_HEIGHT).ToPng();
        return png;
    }

    engine::ScreenCapture m_capture;
    std::future<Bytes> m_png;
};

// Empties the slot before the task runs, so that work queued during the task is kept for the next
// round instead of being wiped at its end. The slot must hold a value.
template <class T>
T Take(std::optional<T>& waiting) {
    return *std::exchange(waiting, std::nullopt);
}

} // namespace

void AndroidCloudSavePlatform::Describe(engine::Type<AndroidCloudSavePlatform>& type) {
    type.Base<ACloudSavePlatform>();
}

void AndroidCloudSavePlatform::Initialise() {
    // The record of the last upload has to be there before the first Open compares a cloud copy
    // with it.
    m_lastSavedProfile.Load(Factory());
}

Routine AndroidCloudSavePlatform::Load() {
    engine::LogInfo(Format("CloudSaveManager.Load authenticated: {0}", IsSignedIn()));
    // Waits for sign-in however long it takes. Quitting also ends the wait, and then nothing has
    // been marked as initialised.
    co_await engine::Until([] { return IsSignedIn() || Factory().IsQuitting(); });
    if (!IsSignedIn()) {
        co_return;
    }
    // From here on, queued saves may run. The load still goes first, because ExecuteTasks looks at
    // m_isLoading before the other slots.
    m_isInitialised = true;
    m_isLoading = true;
    ExecuteNextTask();
    // Both flags are needed: if the game quits before the load gets its turn, m_isLoading stays
    // set, and only m_isExecuting going false ends this wait.
    co_await engine::While([this] { return m_isLoading && m_isExecuting; });
    CloudSaveLog::Log("AndroidCloudSavePlatform.Load loading complete");
    FireCloudSaveChanged();
}

void AndroidCloudSavePlatform::SaveCurrent() {
    // The profile is captured now, so what is uploaded later is the game as it was at this call,
    // even if the save has to wait for sign-in.
    Bytes data = Factory().GetCurrentProfileData();
    const auto profile = std::make_shared<CloudProfile>(std::move(data), Factory().CreateIdentifierFromGame(), true);
    CloudSaveLog::Log("SaveCurrent (identifier): {0}", TextOrNull(profile->CloudIdentifier()));
    CloudSaveLog::Log("SaveTask starting ---------------");
    QueueSave(profile);
    CloudSaveLog::Log("SaveTask created ---------------");
    // A save made before any load starts the load itself and stays queued until then. The handle
    // keeps further saves from starting a second one.
    if (!m_isInitialised && !m_loadThenSave.IsRunning()) {
        m_loadThenSave = StartRoutine(Load());
    }
}

void AndroidCloudSavePlatform::QueueSave(CloudProfilePtr profile) {
    // Logged before the assignment below, which replaces an older waiting save.
    CloudSaveLog::Log("CloudSaveManager.AddTask(SaveTask): Num Removed {0}", m_waitingSave ? 1 : 0);
    m_waitingSave = SaveTask{std::move(profile), Factory().GetSaveDescription()};
    if (m_isInitialised) {
        ExecuteNextTask();
    }
}

void AndroidCloudSavePlatform::ExecuteNextTask() {
    // A routine already running picks up new work by itself, as it looks at the slots again after
    // each task. Starting another would let two tasks share m_currentProfile.
    if (!m_isExecuting) {
        StartRoutine(ExecuteTasks());
    }
}

Routine AndroidCloudSavePlatform::ExecuteTasks() {
    m_isExecuting = true;
    const ScopeExit done([this] { m_isExecuting = false; });
    // Every round takes the most pressing work: a load, then a file from the chooser, then a save.
    // With all three waiting, the save runs last and meets the handle the others left. Each branch
    // clears its own slot, so the loop ends when nothing is left.
    while (!Factory().IsQuitting()) {
        if (m_isLoading) {
            co_await LoadInternal();
        } else if (m_waitingFileFromUI) {
            co_await LoadGameFromUI(Take(m_waitingFileFromUI));
        } else if (m_waitingSave && m_isInitialised) {
            co_await SaveInternal(Take(m_waitingSave));
        } else {
            co_return;
        }
    }
    CloudSaveLog::Log("CloudSaveManager.ExecuteNextTask game is quitting - do nothing");
}

Routine AndroidCloudSavePlatform::LoadInternal() {
    // Cleared even when opening fails; otherwise ExecuteTasks would repeat the load without end.
    const ScopeExit done([this] { m_isLoading = false; });
    co_await Open(Application::IDENTIFIER);
}

Routine AndroidCloudSavePlatform::Open(std::string fileName, CloudProfilePtr upload) {
    // What an earlier opening read no longer counts. Each early return below leaves this false,
    // and CanCommit then refuses to overwrite the cloud copy.
    m_isCurrentRead = false;
    m_resolvedProfile.reset();
    if (!Client()) {
        co_return;
    }
    // The service calls this if it holds two versions of the game. It can run while this routine
    // is suspended, so it keeps its own hold on the upload.
    const auto resolve = [self = engine::Ref(this), upload](const auto& original, const auto& unmerged) {
        if (upload) {
            CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal: Conflict reached");
        }
        return self->ResolveConflict(SavedGame(original), SavedGame(unmerged), upload);
    };
    const Answer<SavedGameStatus, SavedGameMetadata> opened;
    Client()->Open(fileName, resolve, opened.Callback());
    co_await opened.Arrival();

    const auto& [status, metadata] = opened.Get();
    CloudSaveLog::Log("CloudSaveManager.OnSavedGameOpened status: {0}", status);
    if (status != SavedGameStatus::Success) {
        co_return;
    }
    // ReadCurrent reads through the handle stored here, so this must come first.
    UpdateProfileMetadata(metadata);
    CloudSaveLog::Log("CloudSaveManager.OnSavedGameOpenedInternal: Last Cloud Save Description: {0}",
                      metadata.description);
    co_await ReadCurrent(upload != nullptr);
    CloudSaveLog::Log("CloudSaveManager.OnSavedGameOpenedInternal: Data read: \n{0}", m_currentProfile);
    // An empty or unusable copy has nothing to compare. If the read itself succeeded,
    // m_isCurrentRead stays true and a save may replace that copy.
    if (!m_isCurrentRead || !m_currentProfile.IsValid()) {
        co_return;
    }
    // The winner of a version conflict is compared with the game in progress directly, not with
    // the last upload. It is taken out of the member before the prompt can suspend.
    if (IsValid(m_resolvedProfile)) {
        co_await ResolveServerData(std::exchange(m_resolvedProfile, nullptr));
    } else {
        co_await CompareWithLastUpload();
    }
}

platform::ISavedGames::Choice AndroidCloudSavePlatform::ResolveConflict(const SavedGame& original,
                                                                        const SavedGame& unmerged,
                                                                        const CloudProfilePtr& upload) {
    const auto choice = SavedGame::Choose(original, unmerged);
    const SavedGame& winner = choice == platform::ISavedGames::Choice::Original ? original : unmerged;
    // An upload that compares greater than the winner is not set against it here:
    // m_resolvedProfile stays null, and Open falls back on the comparison with the last upload.
    // Validity is tested first, because the identifier is then dereferenced.
    const bool isOverridden =
        upload && winner.IsValid() && upload->CloudIdentifier()->CompareTo(*winner.profile->CloudIdentifier()) > 0;
    m_resolvedProfile = isOverridden ? nullptr : winner.profile;
    return choice;
}

void AndroidCloudSavePlatform::UpdateProfileMetadata(const SavedGameMetadata& metadata) {
    CloudSaveLog::Log("UpdateProfileMetadata: Open: {0}, LastModifiedTimestamp:{1}", metadata.isOpen,
                      metadata.lastModified);
    CloudSaveLog::Log("UpdateProfileMetadata: Set metadata: {0}", metadata.fileName);
    m_currentProfile.metadata = metadata;
    // Only the first value seen is kept, since SaveToGoogle adds this run's time to it. First seen
    // at 3600, a save at 120 seconds shows 3720 and one at 300 shows 3900; starting again from
    // 3720 would count the first 120 twice.
    if (!m_profileTimestamp) {
        m_profileTimestamp = metadata.secondsPlayed;
        CloudSaveLog::Log("UpdateProfileMetadata: Set profile timestamp: {0}", *m_profileTimestamp);
    }
}

Routine AndroidCloudSavePlatform::ReadCurrent(bool aside) {
    const Answer<SavedGameStatus, Bytes> read;
    Client()->Read(m_currentProfile.metadata, read.Callback());
    co_await read.Arrival();

    const auto& [status, data] = read.Get();
    CloudSaveLog::Log("CloudSaveManager.OnSavedGameDataRead status: {0}", status);
    if (status != SavedGameStatus::Success) {
        co_return;
    }
    // An empty saved game is a successful read, which is what lets a first upload go ahead.
    if (data.empty()) {
        m_currentProfile.SetData(data);
    } else {
        // Parsing a copy takes longer than a frame may. Before an upload another thread parses it for a fixed while
        // of the game's time, so that a scripted run goes the same way on any machine, and the game then takes
        // whatever of it is left; the start, behind its loading screen, parses it at once.
        std::future<JsonValue> parsed =
            std::async(aside ? std::launch::async : std::launch::deferred,
                       [text = std::string(AsText(data))] { return CloudProfile::Parse(text); });
        if (aside) {
            co_await engine::RealSeconds(PARSING_SECONDS);
        }
        // A deferred parse runs inside get(), and an exception from either kind comes out here,
        // before the copy is marked as read.
        m_currentProfile.SetParsed(parsed.get(), data.size());
    }
    m_isCurrentRead = true;
}

Routine AndroidCloudSavePlatform::CompareWithLastUpload() {
    // Held locally, because m_currentProfile may change while a prompt is open.
    const CloudProfilePtr cloud = m_currentProfile.profile;
    CloudSaveLog::Log("CloudSaveManager.OnSavedGameOpenedInternal Profiles:\nLocal: {0}\nCloud: {1}",
                      m_lastSavedProfile, *cloud->CloudIdentifier());
    // The exchange stands first so that the permission is used up by one comparison, whether or
    // not the record matches as well.
    if (std::exchange(m_forceNoConflictResolution, false) || m_lastSavedProfile.Matches(*cloud)) {
        CloudSaveLog::Log("CloudSaveManager.OnSavedGameOpenedInternal: LastSavedProfile is a match to loaded profile "
                          "(or m_forceNoConflictResolution is true)");
    } else {
        CloudSaveLog::Log("CloudSaveManager.OnSavedGameOpenedInternal: LastSavedProfile does not MATCH - conflict. "
                          "ComparisonResult: {0}",
                          m_lastSavedProfile.CompareWith(*cloud));
        co_await ResolveServerData(cloud);
    }
}

Routine AndroidCloudSavePlatform::SaveInternal(SaveTask task) {
    CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal: attempting to save: \n{0}", *task.profile);
    // Remembered so that a choice made during Open can be noticed afterwards.
    const int choicesBefore = m_choicesMade;
    // A handle that is still open and read is used as it stands, without another trip to the
    // service.
    if (!CanCommit()) {
        CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal: opening file");
        co_await Open(Application::IDENTIFIER, task.profile);
        CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal loading complete");
        FireCloudSaveChanged();
    }
    CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal: CurrentProfile: \n{0}", m_currentProfile);

    // This task's copy predates the player's answer. Had they kept the device copy,
    // OnConflictResolved has queued that one separately; had they taken the cloud copy, uploading
    // this would undo the choice.
    if (m_choicesMade != choicesBefore) {
        CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal: Dropped, as a copy has been chosen since");
    } else if (!CanCommit()) {
        CloudSaveLog::Log(
            "AndroidCloudSavePlatform.SaveInternal: Attempting to save when we have not loaded a valid save. Ignore");
    } else if (m_currentProfile.IsValid() && m_lastSavedProfile.Exists() &&
               !m_lastSavedProfile.Matches(*m_currentProfile.profile)) {
        // The cloud holds a valid copy that is not the one last uploaded from here, so the player
        // is asked and this task uploads nothing. With no record at all, as after Forget, this
        // branch is passed over.
        CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal: Server data conflict detected");
        co_await ResolveServerData(m_currentProfile.profile);
    } else {
        co_await SaveToGoogle(std::move(task));
    }
}

Routine AndroidCloudSavePlatform::SaveToGoogle(SaveTask task) {
    CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal: to save: ID {0}", *task.profile->CloudIdentifier());
    // The cover shows the screen, so the capture has to wait until the frame has been drawn.
    co_await engine::EndOfFrame();

    const auto secondsPlayed = m_profileTimestamp.value_or(0) + static_cast<std::int64_t>(engine::Time::UnscaledNow());
    Cover cover;
    const double coverDue = engine::Time::UnscaledNow() + COVER_SECONDS;
    // The copy was taken as the save began; its text is made in the next frame, which has nothing else of the save's.
    co_await engine::NextFrame();
    const std::string blob = task.profile->CreateSaveBlob();
    // Each check also polls the cover, which gets encoding under way early. Only the deadline ends
    // the wait, even if the picture is ready sooner.
    co_await engine::Until([&cover, coverDue] {
        cover.Poll();
        return engine::Time::UnscaledNow() >= coverDue;
    });
    // Several frames have passed since the task began, so the client is looked up again.
    if (!Client()) {
        co_return;
    }
    CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal committing over: Desc: {0}, IsOpen: {1}, SIZE: {2}, "
                      "Meta: \n{3}",
                      m_currentProfile.metadata.description, m_currentProfile.metadata.isOpen, blob.size(),
                      m_currentProfile);
    const Answer<SavedGameStatus, SavedGameMetadata> committed;
    Client()->Commit(m_currentProfile.metadata, {task.description, secondsPlayed, cover.Take()},
                     Bytes(blob.begin(), blob.end()), committed.Callback());
    co_await committed.Arrival();

    const auto& [status, metadata] = committed.Get();
    CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal status: {0}", status);
    // On failure neither the handle nor the record changes, so the record still names the last
    // copy known to have arrived.
    if (status == SavedGameStatus::Success) {
        UpdateProfileMetadata(metadata);
        // The task's profile is shared, and may be the very one the player chose, so a copy is
        // marked as no longer local.
        const auto uploaded = std::make_shared<CloudProfile>(*task.profile);
        uploaded->SetIsLocal(false);
        // With the current profile and the record both naming this upload, the next save finds
        // them matching and raises no prompt.
        m_currentProfile.profile = uploaded;
        m_lastSavedProfile.Store(uploaded->CloudIdentifier());
        // Open spends this permission when it compares, but a save that skipped Open would
        // otherwise leave it set for a later, unrelated conflict.
        m_forceNoConflictResolution = false;
        CloudSaveLog::Log(
            "AndroidCloudSavePlatform.SaveInternal committed: Desc: {0}, IsOpen: {1}, SIZE: {2}, Meta: \n{3}",
            m_currentProfile.metadata.description, m_currentProfile.metadata.isOpen, blob.size(), m_currentProfile);
    }
}

void AndroidCloudSavePlatform::OnConflictResolved(const CloudProfilePtr& selectedProfile) {
    // Counted before anything else, so that even a null choice stops the save that led to the
    // prompt.
    ++m_choicesMade;
    if (!selectedProfile) {
        return;
    }
    CloudSaveLog::Log("AndroidCloudSavePlatform.OnConflictResolved: Profile chosen: {0}", *selectedProfile);
    if (selectedProfile->IsLocal()) {
        CloudSaveLog::Log(
            "AndroidCloudSavePlatform.OnConflictResolved: User chose local data, upload to Google immediately");
        // Both steps are needed for the upload to pass without a second prompt: forgetting the
        // record gets it past the check in SaveInternal, and the flag gets it past the one in
        // Open.
        m_lastSavedProfile.Forget();
        m_forceNoConflictResolution = true;
        QueueSave(selectedProfile);
    } else {
        CloudSaveLog::Log(
            "AndroidCloudSavePlatform.OnConflictResolved: User chose cloud data, update local information");
        TakeCloudCopy(selectedProfile);
    }
}

void AndroidCloudSavePlatform::TakeCloudCopy(const CloudProfilePtr& profile) {
    // A save still waiting holds the device's state from before the choice, and would overwrite
    // the cloud copy just taken.
    m_waitingSave.reset();
    // Should the import fail, the next save must compare again rather than upload what the player turned down.
    ScopeExit importFailed([this] { m_isCurrentRead = false; });
    // The base class remembers the account and raises the event that imports the copy. An
    // exception skips the Dismiss below, so CanCommit turns false and the next save opens the file
    // again.
    ACloudSavePlatform::OnConflictResolved(profile);
    importFailed.Dismiss();
    // Only now, since the import replaces the store that holds the record.
    m_lastSavedProfile.Store(profile->CloudIdentifier());
}

void AndroidCloudSavePlatform::ShowSaveSelectionUI() {
    if (Client()) {
        StartRoutine(ShowUIInternal());
    }
}

Routine AndroidCloudSavePlatform::ShowUIInternal() {
    CloudSaveLog::Log("CloudSaveManager.ShowUIInternal launching saved game UI");
    const Answer<std::optional<SavedGameMetadata>> answer;
    Client()->ShowChooser(
        {Factory().GetAndroidPopupTitle(), MAX_DISPLAYED_SAVE_GAMES, ALLOW_CREATE_SAVE_GAMES, ALLOW_DELETE_SAVE_GAMES},
        answer.Callback());
    co_await answer.Arrival();

    // No value means that nothing was picked. Otherwise only the name is noted, and ExecuteTasks
    // opens the file in its turn so that it cannot cut across a running save.
    if (const auto& [chosen] = answer.Get(); chosen) {
        CloudSaveLog::Log("CloudSaveManager.ShowUIInternal loading from file: {0}", chosen->description);
        m_waitingFileFromUI = chosen->fileName;
        ExecuteNextTask();
    }
}

Routine AndroidCloudSavePlatform::LoadGameFromUI(std::string fileName) {
    const int choicesBefore = m_choicesMade;
    co_await Open(std::move(fileName));
    CloudSaveLog::Log("AndroidCloudSavePlatform.LoadGameFromUI loading complete");
    // If the opening led to a prompt, the answer to that is the player's last word.
    if (m_choicesMade == choicesBefore && m_isCurrentRead && m_currentProfile.IsValid()) {
        // The waiting save belongs to the game that the picked one is about to replace.
        m_waitingSave.reset();
        const CloudProfilePtr profile = m_currentProfile.profile;
        engine::Guarded("taking the chosen saved game", [&] { OnCloudConflictResolved.Raise(*profile); });
        FireCloudSaveChanged();
    }
}

void AndroidCloudSavePlatform::DeleteAllSaves() {
    CloudSaveLog::Log("AndroidCloudSavePlatform.DeleteAllSaves");
    if (!Client()) {
        return;
    }
    // The list arrives in a callback that captures nothing, so it does not depend on this
    // component. An empty list is not logged.
    Client()->FetchAll([](SavedGameStatus status, const std::vector<SavedGameMetadata>& games) {
        if (status == SavedGameStatus::Success && !games.empty()) {
            for (const SavedGameMetadata& game : games) {
                Client()->Delete(game);
            }
            CloudSaveLog::Log("AndroidCloudSavePlatform.FetchAllSaves SavesDeleted: {0}", games.size());
        }
    });
}

} // namespace vusk::Vorlan
