/*
 * Compares a cloud copy with the game in progress and has the player choose when they differ.
 * ResolveServerData decides whether a prompt is needed, ResolveConflict shows it, and Settle
 * passes the outcome to the virtual OnConflictResolved before telling listeners. The account id
 * kept in the preferences links one run to the next, so that a change of account can be noticed.
 */
#include "vorlan/cloudsave/ACloudSavePlatform.h"

#include "base/ScopeExit.h"
#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "engine/content/Type.h"
#include "engine/device/IPreferences.h"
#include "platform/IGameServices.h"
#include "vorlan/cloudsave/Answer.h"
#include "vorlan/cloudsave/CloudSaveLog.h"
#include "vorlan/cloudsave/CloudSaveManager.h"

namespace vusk::Vorlan {

namespace {

engine::IPreferences& Preferences() {
    return engine::Service<engine::IPreferences>();
}

std::string LocalUserId() {
    const auto* services = engine::FindService<platform::IGameServices>();
    return services ? services->LocalUserId() : "";
}

// Both ids must be known for a change to count. With "a" stored and "b" signed in this is true;
// with nothing stored, or nobody signed in, it is false.
bool HasUserChanged() {
    const std::string lastUserId = Preferences().GetString(ACloudSavePlatform::USER_KEY);
    const std::string userId = LocalUserId();
    return !userId.empty() && !lastUserId.empty() && userId != lastUserId;
}

} // namespace

void ACloudSavePlatform::Describe(engine::Type<ACloudSavePlatform>& type) {
    type.Base<Component>();
}

// Forgetting the account makes HasUserChanged false until a cloud copy is next taken.
void ACloudSavePlatform::DeleteAllSaves() {
    CloudSaveLog::Log("Deleting all cloud saves.");
    Preferences().DeleteKey(USER_KEY);
}

engine::Routine ACloudSavePlatform::ResolveServerData(CloudProfilePtr serverProfile) {
    if (!IsValid(serverProfile)) {
        CloudSaveLog::Log("ResolveServerData: Server profile missing or invalid, keep playing.");
        co_return;
    }
    // The device copy belongs to another account, so it is not offered: the cloud copy is taken
    // without asking, unless a prompt is already up. Then a new prompt follows that one, with null
    // as its device copy.
    if (HasUserChanged()) {
        CloudSaveLog::Log("Ignoring local save as platform user has changed and a cloud save is available.");
        if (m_isResolvingConflict) {
            CloudSaveLog::Log("ResolveServerData: Local save is missing or invalid, and waiting for another conflict "
                              "resolution, show prompt.");
            co_await ResolveConflict(nullptr, serverProfile);
        } else {
            CloudSaveLog::Log("ResolveServerData: Local save is missing or invalid, load server profile.");
            Settle(serverProfile);
        }
        co_return;
    }

    CloudSaveLog::Log("ResolveServerData: remote and local are valid...");
    ICloudSaveFactory& factory = CloudSaveManager::Factory();
    const auto identifier = factory.CreateIdentifierFromGame();
    if (identifier->CompareTo(*serverProfile->CloudIdentifier()) != 0) {
        CloudSaveLog::Log("ResolveServerData: ... and are NOT equal. Show prompt");
        const auto localProfile = std::make_shared<CloudProfile>(factory.GetCurrentProfileData(), identifier, true);
        co_await ResolveConflict(localProfile, serverProfile);
    }
}

engine::Routine ACloudSavePlatform::ResolveConflict(CloudProfilePtr localProfile, CloudProfilePtr serverProfile) {
    // Nothing suspends between the end of this wait and the setting of the flag. The guard clears
    // the flag however the routine ends, or later prompts would wait for ever.
    co_await engine::While([this] { return m_isResolvingConflict; });
    m_isResolvingConflict = true;
    const ScopeExit promptEnds([this] { m_isResolvingConflict = false; });

    const Answer<CloudProfilePtr> answer;
    CloudSaveManager::Factory().ShowConflictResolution(localProfile, serverProfile, answer.Callback());
    co_await answer.Arrival();

    const auto& [choice] = answer.Get();
    CloudSaveLog::Log("User has selected a save file: \n{0}", TextOrNull(choice));
    Settle(choice);
}

void ACloudSavePlatform::Settle(const CloudProfilePtr& selectedProfile) {
    // The guard keeps an exception in the override from skipping the notification that follows.
    engine::Guarded("taking the chosen saved game", [&] { OnConflictResolved(selectedProfile); });
    FireCloudSaveChanged();
}

void ACloudSavePlatform::OnConflictResolved(const CloudProfilePtr& selectedProfile) {
    // A null or local choice leaves the game as it is, so there is nothing to import and no
    // account to remember.
    if (!selectedProfile || selectedProfile->IsLocal()) {
        return;
    }
    if (const std::string userId = LocalUserId(); !userId.empty()) {
        CloudSaveLog::Log("Saving platform user {0}", userId);
        Preferences().SetString(USER_KEY, userId);
        Preferences().Save();
    }
    OnCloudConflictResolved.Raise(*selectedProfile);
}

void ACloudSavePlatform::FireCloudSaveChanged() {
    engine::Guarded("a listener to cloud save", [this] { OnCloudSaveChanged.Raise(); });
}

} // namespace vusk::Vorlan
