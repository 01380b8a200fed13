#pragma once

#include "base/Tracked.h"
#include "engine/device/IFileSystem.h"
#include "platform/ISavedGames.h"

#include <set>

namespace vusk::desktop {

/// Saved games as files in a folder that several copies of the game may share.
///
/// Every version is a file of its own, and a commit removes only the version that it was made over. So two devices
/// that commit over the same version leave two files, and the next to open the saved game must choose between them.
class LocalSavedGames final : public platform::ISavedGames, public Tracked {
public:
    enum class Request { Open, Read, Commit, FetchAll };

    /// Shows the games and calls back with the one picked, if any.
    using Chooser = std::function<void(const ChooserOptions&, std::vector<platform::SavedGameMetadata>,
                                       std::function<void(std::optional<platform::SavedGameMetadata>)>)>;

    /// `cloud` must outlive this.
    explicit LocalSavedGames(engine::IFileSystem& cloud) : m_cloud(cloud) {}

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

private:
    /// Does the work on the next frame, and answers with its result or with why there is none.
    template <class Result, class Work>
    void Serve(Request request, bool isWellFormed, std::function<void(platform::SavedGameStatus, Result)> answer,
               Work work);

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
};

} // namespace vusk::desktop
