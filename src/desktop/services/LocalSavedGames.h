#pragma once

#include "base/Tracked.h"
#include "engine/device/IFileSystem.h"
#include "platform/ISavedGames.h"

#include <deque>
#include <future>
#include <set>

namespace vusk::desktop {

/// Saved games as files in a folder that several copies of the game may share.
///
/// Every version is a file of its own, and a commit removes only the version that it was made over. So two devices
/// that commit over the same version leave two files, and the next to open the saved game must choose between them.
///
/// A commit's files are written and synced on another thread, as a phone's service writes them in a process of its
/// own. Its answer comes a fixed while of the game's time later, or once the write has landed if that takes longer,
/// and every request made meanwhile waits for it, so that each finds the folder as the requests before it left it.
class LocalSavedGames final : public platform::ISavedGames, public Tracked {
public:
    enum class Request { Open, Read, Commit, FetchAll };

    /// How long a commit's answer waits, at least, by the game's unscaled clock.
    static constexpr double COMMIT_SECONDS = 0.1;

    /// Shows the games and calls back with the one picked, if any.
    using Chooser = std::function<void(const ChooserOptions&, std::vector<platform::SavedGameMetadata>,
                                       std::function<void(std::optional<platform::SavedGameMetadata>)>)>;

    /// `cloud` must outlive this.
    explicit LocalSavedGames(engine::IFileSystem& cloud) : m_cloud(cloud) {}
    /// Waits for a commit that is being written.
    ~LocalSavedGames() override;

    /// Whether a text is safe as the name of an account or of a saved game.
    static bool IsPlainName(std::string_view name);

    /// With no account every request fails.
    void SetAccount(std::string account) { m_account = std::move(account); }

    /// Makes every request of this kind time out.
    void SetFailing(Request request, bool failing);

    /// With none, the chooser closes at once.
    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }

    void Open(const std::string& fileName, ConflictResolver resolve, MetadataCallback onOpened) override;
    void Read(const platform::SavedGameMetadata& game,
              std::function<void(platform::SavedGameStatus, std::vector<std::uint8_t>)> onRead) override;
    void Commit(const platform::SavedGameMetadata& game, platform::SavedGameUpdate update,
                std::vector<std::uint8_t> data, MetadataCallback onCommitted) override;
    void ShowChooser(ChooserOptions options,
                     std::function<void(std::optional<platform::SavedGameMetadata>)> onClosed) override;
    /// Only once the program has given it a chooser to draw.
    bool CanShowChooser() const override { return static_cast<bool>(m_chooser); }
    void FetchAll(
        std::function<void(platform::SavedGameStatus, std::vector<platform::SavedGameMetadata>)> onFetched) override;
    void Delete(const platform::SavedGameMetadata& game) override;

    /// Waits until the files of the commit being written, if any, have landed. Its answer still comes at its frame.
    void WaitForCommit() const;

private:
    /// Does the work on the next frame, or once the commit being written has landed, and answers with its result or
    /// with why there is none.
    template <class Result, class Work>
    void Serve(Request request, bool isWellFormed, std::function<void(platform::SavedGameStatus, Result)> answer,
               Work work);
    /// Why a request cannot be served at all, if it cannot.
    std::optional<platform::SavedGameStatus> Refusal(Request request, bool isWellFormed) const;
    /// Runs a request whose turn has come, now, or after the commit being written and the requests before it.
    void Take(std::function<void()> request);
    /// Begins writing a commit's files on another thread, and answers at a later frame.
    void BeginCommit(const platform::SavedGameMetadata& game, platform::SavedGameUpdate update,
                     std::vector<std::uint8_t> data, MetadataCallback onCommitted);
    /// Answers a commit once its while has passed and its write has landed, then serves the requests that waited.
    void AnswerCommitWhenLanded(double due, platform::SavedGameMetadata next, MetadataCallback onCommitted);

    /// The revisions of each saved game, oldest first. Only names and revisions are filled in.
    std::vector<platform::SavedGameMetadata> ListVersions();
    std::vector<platform::SavedGameMetadata> ListVersions(const std::string& fileName);
    platform::SavedGameVersion ReadVersion(const platform::SavedGameMetadata& version);
    void RemoveVersion(const platform::SavedGameMetadata& version);
    std::int64_t NextRevision(const std::string& fileName);
    std::string PathOf(const platform::SavedGameMetadata& version, std::string_view extension) const;

    engine::IFileSystem& m_cloud;
    std::string m_account;
    std::set<Request> m_failing;
    Chooser m_chooser;
    /// The commit being written, until it is answered.
    std::shared_future<void> m_commit;
    /// Requests whose turn came while a commit was being written, in the order they were made.
    std::deque<std::function<void()>> m_waiting;
};

} // namespace vusk::desktop
