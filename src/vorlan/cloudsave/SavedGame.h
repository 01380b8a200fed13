#pragma once

#include "platform/ISavedGames.h"
#include "vorlan/cloudsave/CloudProfile.h"

namespace vusk::Vorlan {

/// One version of the platform's saved game, with the copy of the profile that it holds.
struct SavedGame {
    SavedGame() = default;
    explicit SavedGame(const platform::SavedGameVersion& version);

    /// Of two versions in conflict, the one that is further ahead. The original wins a tie.
    static platform::ISavedGames::Choice Choose(const SavedGame& original, const SavedGame& unmerged);

    void SetData(ByteView data);
    /// SetData for data of `size` bytes, not empty, that CloudProfile::Parse has read already.
    void SetParsed(const JsonValue& blob, std::size_t size);
    bool IsValid() const { return Vorlan::IsValid(profile); }
    std::string ToString() const { return "AndroidSavedGame: " + TextOrNull(profile); }

    platform::SavedGameMetadata metadata;
    /// Null when the saved game is empty.
    CloudProfilePtr profile;
};

} // namespace vusk::Vorlan
