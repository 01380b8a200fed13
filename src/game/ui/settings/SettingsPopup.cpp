/*
 * Switches the popup between its tabs and makes sure that the sound settings are queued for saving
 * when it goes. Creation shows tab 0, and ShowTab then keeps m_currentTab in step with what is
 * visible, which BackPressed relies on. Close and OnDestroy both go through SaveSoundSettings.
 */
#include "game/ui/settings/SettingsPopup.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/audio/AudioManager.h"
#include "game/inbox/InboxManager.h"
#include "game/profile/Profile.h"
#include "game/ui/widgets/UIExtensions.h"

namespace vusk::game {

void SettingsPopup::Tab::Describe(engine::Type<Tab>& type) {
    type.Field("type", &Tab::type)
        .Field("inactiveButton", &Tab::inactiveButton)
        .Field("activeButton", &Tab::activeButton)
        .Field("tabContent", &Tab::tabContent)
        .Field("paperContent", &Tab::paperContent);
}

void SettingsPopup::Describe(engine::Type<SettingsPopup>& type) {
    type.Base<Popup>().Field("tabs", &SettingsPopup::m_tabs).Action("ShowTab", &SettingsPopup::ShowTab);
}

// The base class is set up first. Choosing a tab here also hides the others, whatever visibility
// the content gave them.
void SettingsPopup::OnCreate() {
    Popup::OnCreate();
    ShowTab(0);
}

void SettingsPopup::OnStart() {
    // Without a tab to show them in, rewards would wait for ever.
    const auto restrictions = ManagerCollection::Get<RestrictionsManager>();
    const auto inbox = ManagerCollection::Get<InboxManager>();
    // Rewards are claimed without the player only where the restrictions hide the inbox tab; if
    // either manager is absent, nothing is claimed.
    if (restrictions && inbox && !restrictions->Restrictions().showInboxTabUI) {
        inbox->ClaimAllRewardMessages();
    }
}

// The index is a position in m_tabs, not a TabType, so the order of the content's list matters.
// With two tabs, ShowTab(1) hides all parts of tab 0 and shows those of tab 1. An index outside
// the list hides every tab.
void SettingsPopup::ShowTab(int tabIndex) {
    m_currentTab = tabIndex;
    for (int index = 0; index < static_cast<int>(m_tabs.size()); ++index) {
        const Tab& tab = m_tabs[index];
        const bool chosen = index == tabIndex;
        UIExtensions::SetVisible(tab.inactiveButton, !chosen);
        UIExtensions::SetVisible(tab.activeButton, chosen);
        UIExtensions::SetVisible(tab.tabContent, chosen);
        UIExtensions::SetVisible(tab.paperContent, chosen);
    }
}

void SettingsPopup::Close() {
    SaveSoundSettings();
    Popup::Close();
}

// True means that the key was used up by the return to the first tab; false leaves the key to the
// caller.
bool SettingsPopup::BackPressed() {
    if (m_currentTab != 0) {
        ShowTab(0);
        return true;
    }
    return false;
}

void SettingsPopup::OnDestroy() {
    // The back key takes the popup away without Close.
    SaveSoundSettings();
}

// Does nothing unless both the profile and the audio manager exist.
void SettingsPopup::SaveSoundSettings() const {
    const auto profile = Profile::Instance();
    const auto audio = ManagerCollection::Get<AudioManager>();
    if (profile && audio) {
        profile->QueueSave(audio.Get());
    }
}

} // namespace vusk::game
