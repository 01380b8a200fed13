#pragma once

#include "vorlan/cloudsave/ICloudSaveFactory.h"

namespace vusk::game {

/// What cloud save needs of this game: its identifier, the store as the profile's bytes, and the conflict popup.
class ZVKCloudSaveFactory final : public Vorlan::ICloudSaveFactory {
public:
    std::shared_ptr<Vorlan::ICloudSaveIdentifier> CreateIdentifierFromGame() override;
    std::shared_ptr<Vorlan::ICloudSaveIdentifier> CreateBlankIdentifier() override;
    Bytes GetCurrentProfileData() override;

    /// The local time, such as "3:13:07 18/12/2026".
    std::string GetSaveDescription() override;

    void ShowConflictResolution(Vorlan::CloudProfilePtr localProfile, Vorlan::CloudProfilePtr serverProfile,
                                SelectionCallback onSelectedCallback) override;
    std::string GetAndroidPopupTitle() override;
    bool IsQuitting() const override { return false; }
};

} // namespace vusk::game
