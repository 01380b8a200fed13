/*
 * Wraps one version of a saved game and picks the winner of two that conflict. The constructor
 * copies the metadata and hands the bytes to SetData, which parses them and lets SetParsed build
 * the profile as a cloud copy. That step takes the factory from CloudSaveManager, which must
 * therefore be initialised before data that is not empty arrives.
 */
#include "vorlan/cloudsave/SavedGame.h"

#include "vorlan/cloudsave/CloudSaveLog.h"
#include "vorlan/cloudsave/CloudSaveManager.h"

namespace vusk::Vorlan {

SavedGame::SavedGame(const platform::SavedGameVersion& version) : metadata(version.metadata) {
    SetData(version.data);
}

platform::ISavedGames::Choice SavedGame::Choose(const SavedGame& original, const SavedGame& unmerged) {
    using enum platform::ISavedGames::Choice;
    const auto because = [](std::string_view reason, platform::ISavedGames::Choice choice) {
        CloudSaveLog::Log("CloudSaveManager.ResolveConflict {0}", reason);
        return choice;
    };

    CloudSaveLog::Log("CloudSaveManager.ResolveConflict:\noriginal: {0}\nunmerged: {1}", original, unmerged);
    if (!original.IsValid()) {
        // Even two useless versions need a winner, or the conflict would block every later save.
        return unmerged.IsValid() ? because("original is not valid. Choosing unmerged", Unmerged)
                                  : because("original and unmerged - both are INVALID", Original);
    }
    // Past this check both versions have a profile with an identifier, which the comparison below
    // dereferences.
    if (!unmerged.IsValid()) {
        return because("unmerged is not valid. Choosing original", Original);
    }
    // Only the sign counts: -3 picks unmerged, while 0 and 5 both pick the original.
    const int order = original.profile->CloudIdentifier()->CompareTo(*unmerged.profile->CloudIdentifier());
    if (order < 0) {
        return because("original < unmerged. Choosing unmerged", Unmerged);
    }
    return because(order == 0 ? "original and unmerged are equal" : "original > unmerged. Choosing original", Original);
}

void SavedGame::SetData(ByteView data) {
    // Dropped first, so that empty data leaves a null profile and not the previous one.
    profile.reset();
    if (!data.empty()) {
        SetParsed(CloudProfile::Parse(AsText(data)), data.size());
    }
}

void SavedGame::SetParsed(const JsonValue& blob, std::size_t size) {
    CloudSaveLog::Log("AndroidCloudSavePlatform.SavedGame.SetData data: {0} bytes", size);
    profile = std::make_shared<CloudProfile>(blob, size, false, CloudSaveManager::Factory());
    CloudSaveLog::Log("AndroidCloudSavePlatform.SavedGame.SetData Created CloudProfile from parsedData: {0}", *profile);
}

} // namespace vusk::Vorlan
