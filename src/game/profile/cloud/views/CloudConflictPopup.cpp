/*
 * Shows the two copies of a pending conflict, lets the player pick one, and hands the confirmed
 * pick to the conflict's callback. Picking only fills and opens the confirmation panel; nothing is
 * passed on until ConfirmSelection. Whether that panel is active is the popup's only record of
 * being in the confirming step.
 */
#include "game/profile/cloud/views/CloudConflictPopup.h"

#include "engine/Diagnostics.h"
#include "engine/content/Type.h"
#include "game/profile/cloud/views/CloudProfileUI.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseText.h"

namespace vusk::game {

using Vorlan::ZVKLog;

void CloudConflictPopup::Describe(engine::Type<CloudConflictPopup>& type) {
    type.Base<Popup>()
        .Field("localUI", &CloudConflictPopup::m_localUI)
        .Field("serverUI", &CloudConflictPopup::m_serverUI)
        .Field("confirmUI", &CloudConflictPopup::m_confirmUI)
        .Field("confirmationPop", &CloudConflictPopup::m_confirmationPop)
        .Field("confirmTitle", &CloudConflictPopup::m_confirmTitle)
        .Action("SelectLocalSave", &CloudConflictPopup::SelectLocalSave)
        .Action("SelectCloudSave", &CloudConflictPopup::SelectCloudSave)
        .Action("CloseConfirm", &CloudConflictPopup::CloseConfirm)
        .Action("ConfirmSelection", &CloudConflictPopup::ConfirmSelection);
}

void CloudConflictPopup::OnCreate() {
    Popup::OnCreate();
    const auto helper = ZVKCloudSaveHelper::Instance();
    // Sharing ownership keeps the conflict and its callback alive for this popup even if the
    // helper lets go of it.
    m_conflict = helper ? helper->CurrentConflict() : nullptr;
    if (!m_conflict) {
        engine::LogError("CloudConflictPopup opened with no active conflict!");
        CloseNow();
        return;
    }
    m_localUI->SetProfile(m_conflict->LocalProfile);
    m_serverUI->SetProfile(m_conflict->ServerProfile);
    // The popup starts with nothing selected and the confirmation hidden, whatever state the panel
    // was created in.
    CloseConfirm();
}

void CloudConflictPopup::SelectLocalSave() {
    ZVKLog::Debug("Selected local save");
    if (m_conflict) {
        OpenConfirm(m_conflict->LocalProfile, "CLOUD_PROFILE_CONFLICT_DEVICE");
    }
}

void CloudConflictPopup::SelectCloudSave() {
    ZVKLog::Debug("Selected cloud save");
    if (m_conflict) {
        OpenConfirm(m_conflict->ServerProfile, "CLOUD_PROFILE_CONFLICT_CLOUD");
    }
}

void CloudConflictPopup::OpenConfirm(Vorlan::CloudProfilePtr profile, std::string_view sideKey) {
    m_confirmTitle->SetParameters({Vorlan::Localisation::Translate(sideKey)});
    m_selectedProfile = std::move(profile);
    m_confirmUI->SetProfile(m_selectedProfile);
    m_confirmationPop->SetActive(true);
}

void CloudConflictPopup::CloseConfirm() {
    m_selectedProfile.reset();
    m_confirmationPop->SetActive(false);
}

// Asks the panel and not m_selectedProfile, because a null selection can be a real choice of the
// device copy.
bool CloudConflictPopup::IsConfirming() const {
    return m_confirmationPop && m_confirmationPop->IsActiveSelf();
}

void CloudConflictPopup::ConfirmSelection() {
    // A second press, before the popup has gone, must not answer twice.
    if (!IsConfirming() || !m_conflict) {
        return;
    }
    // Both members are emptied before the callback runs, so a press that arrives during it finds
    // no conflict and returns. The local pointer keeps the callback's owner alive until the call
    // is over.
    const auto conflict = std::exchange(m_conflict, nullptr);
    conflict->OnSelectedCallback(std::exchange(m_selectedProfile, nullptr));
    Close();
}

bool CloudConflictPopup::BackPressed() {
    if (IsConfirming()) {
        CloseConfirm();
    }
    return true;
}

} // namespace vusk::game
