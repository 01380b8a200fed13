#pragma once

#include "base/Enum.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vusk::platform {

VUSK_ENUM(SavedGameStatus, Success, TimeoutError, InternalError, AuthenticationError, BadInputError);

/// Stands for one version of a saved game. Only an open one can be read or committed.
struct SavedGameMetadata {
    std::string fileName;
    std::string description;
    std::int64_t secondsPlayed = 0;
    /// Seconds since 1970.
    std::int64_t lastModified = 0;
    /// Means something only to the service.
    std::int64_t revision = 0;
    bool isOpen = false;
};

struct SavedGameVersion {
    SavedGameMetadata metadata;
    std::vector<std::uint8_t> data;
};

struct SavedGameUpdate {
    std::string description;
    std::int64_t secondsPlayed = 0;
    std::vector<std::uint8_t> coverPng;
};

/// Named saves in the signed-in player's account, shared by all of their devices.
///
/// Every callback is called on a later frame. It may outlive whoever passed it, so it must hold them weakly.
class ISavedGames {
public:
    enum class Choice { Original, Unmerged };

    /// Says which to keep when two devices have committed over the same version.
    using ConflictResolver = std::function<Choice(const SavedGameVersion& original, const SavedGameVersion& unmerged)>;
    using MetadataCallback = std::function<void(SavedGameStatus, SavedGameMetadata)>;

    struct ChooserOptions {
        std::string title;
        unsigned maxDisplayed = 0;
        bool allowCreate = false;
        bool allowDelete = false;
    };

    virtual ~ISavedGames() = default;

    /// A name that was never committed opens as an empty saved game. Conflicts are resolved before `onOpened`.
    virtual void Open(const std::string& fileName, ConflictResolver resolve, MetadataCallback onOpened) = 0;

    virtual void Read(const SavedGameMetadata& game,
                      std::function<void(SavedGameStatus, std::vector<std::uint8_t>)> onRead) = 0;

    /// Answers with the new version, which is closed.
    virtual void Commit(const SavedGameMetadata& game, SavedGameUpdate update, std::vector<std::uint8_t> data,
                        MetadataCallback onCommitted) = 0;

    /// Answers with nothing when the player closes the chooser or it fails.
    virtual void ShowChooser(ChooserOptions options,
                             std::function<void(std::optional<SavedGameMetadata>)> onClosed) = 0;
    /// Whether ShowChooser has a screen to show; a phone's platform always brings its own.
    virtual bool CanShowChooser() const { return true; }

    virtual void FetchAll(std::function<void(SavedGameStatus, std::vector<SavedGameMetadata>)> onFetched) = 0;
    virtual void Delete(const SavedGameMetadata& game) = 0;
};

} // namespace vusk::platform
