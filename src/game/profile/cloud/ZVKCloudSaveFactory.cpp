/*
 * Answers cloud save's questions from the game's own state: who the save belongs to, what it
 * contains and how it is described. It holds no state, and passes conflicts on to
 * ZVKCloudSaveHelper.
 */
#include "game/profile/cloud/ZVKCloudSaveFactory.h"

#include "game/app/time/ZVKTime.h"
#include "game/profile/cloud/ZVKCloudSaveHelper.h"
#include "game/profile/cloud/ZVKCloudSaveIdentifier.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

std::shared_ptr<Vorlan::ICloudSaveIdentifier> ZVKCloudSaveFactory::CreateIdentifierFromGame() {
    auto identifier = std::make_shared<ZVKCloudSaveIdentifier>();
    identifier->PopulateValuesFromGame();
    return identifier;
}

// Unlike CreateIdentifierFromGame, leaves the identifier without the game's values.
std::shared_ptr<Vorlan::ICloudSaveIdentifier> ZVKCloudSaveFactory::CreateBlankIdentifier() {
    return std::make_shared<ZVKCloudSaveIdentifier>();
}

Bytes ZVKCloudSaveFactory::GetCurrentProfileData() {
    // The upload follows later, and the frame that asks for the copy does not wait for the disk.
    return Vorlan::KeyValueStorage::Instance().ExportAside();
}

std::string ZVKCloudSaveFactory::GetSaveDescription() {
    // The time is marked as UTC before it is converted to local time. The hour runs on a
    // twelve-hour clock with no AM or PM, so 15:13:07 reads 3:13:07.
    return ZVKTime::UtcNow().WithKind(DateTimeKind::Utc).ToLocalTime().ToString("h:mm:ss d/MM/yyyy", Culture::Device());
}

void ZVKCloudSaveFactory::ShowConflictResolution(Vorlan::CloudProfilePtr localProfile,
                                                 Vorlan::CloudProfilePtr serverProfile,
                                                 SelectionCallback onSelectedCallback) {
    // The helper holds both profiles and the callback until a choice is made.
    ZVKCloudSaveHelper::Instance()->ShowConflictResolution(std::move(localProfile), std::move(serverProfile),
                                                           std::move(onSelectedCallback));
}

std::string ZVKCloudSaveFactory::GetAndroidPopupTitle() {
    return Vorlan::Localisation::Translate("CLOUD_SAVE");
}

} // namespace vusk::game
