#pragma once

#include "game/profile/cloud/ZVKCloudSaveHelper.h"
#include "game/ui/Popup.h"

namespace vusk::Vorlan {
class LocaliseText;
}

namespace vusk::game {

class CloudProfileUI;

/// Asks which copy of the profile to keep when this device's and the cloud's disagree: both side by side, and a
/// confirmation before the choice is passed on. Only a confirmed choice closes it; the back key never does.
class CloudConflictPopup final : public Popup {
public:
    static void Describe(engine::Type<CloudConflictPopup>& type);

    void SelectLocalSave();
    void SelectCloudSave();
    void CloseConfirm();
    void ConfirmSelection();

    /// Always handles the key: it cancels a confirmation, and otherwise does nothing.
    bool BackPressed() override;

    bool IsConfirming() const;

private:
    /// Shows the pending conflict, or closes at once when there is none.
    void OnCreate() override;

    void OpenConfirm(Vorlan::CloudProfilePtr profile, std::string_view sideKey);

    engine::Ref<CloudProfileUI> m_localUI;
    engine::Ref<CloudProfileUI> m_serverUI;
    engine::Ref<CloudProfileUI> m_confirmUI;
    engine::Ref<engine::Node> m_confirmationPop;
    engine::Ref<Vorlan::LocaliseText> m_confirmTitle;

    std::shared_ptr<const ZVKCloudSaveHelper::CloudConflict> m_conflict;
    /// May be null while confirming, when the device has no copy to offer.
    Vorlan::CloudProfilePtr m_selectedProfile;
};

} // namespace vusk::game
