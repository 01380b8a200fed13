/*
 * Sends the wanted set of flags to the top bar, the bottom bar and the multi-buy button through
 * one method, Apply, which also records it. SetUIState gives way to the remote-dungeon switch on
 * its way there, ForceSetUIState does not. Apart from that, raid events between Initialise and
 * Shutdown turn the controls of an attack on and off. A scene reference may be empty, and that
 * part is then skipped.
 */
#include "game/ui/UserInterfaceManager.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/pvp/PVPDefenseSetupUI.h"
#include "game/pvp/PVPRaidUI.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/ui/bars/BottomBar.h"
#include "game/ui/bars/TopBar.h"
#include "game/ui/widgets/UIExtensions.h"

namespace vusk::game {

void UserInterfaceManager::Describe(engine::Type<UserInterfaceManager>& type) {
    type.Field("topbar", &UserInterfaceManager::m_topbar)
        .Field("bottombar", &UserInterfaceManager::m_bottombar)
        .Field("raidUI", &UserInterfaceManager::m_raidUI)
        .Field("defenseSetupUI", &UserInterfaceManager::m_defenseSetupUI)
        .Field("multiBuy", &UserInterfaceManager::m_multiBuy);
}

void UserInterfaceManager::Initialise() {
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Add(this, &UserInterfaceManager::RaidStarted);
        raids->OnRaidCleanUp.Add(this, &UserInterfaceManager::RaidCleanUp);
    }
    if (auto* bar = m_topbar.Get()) {
        bar->Initialise();
    }
}

// Undoes Initialise step by step; a handler added there needs its removal here, or the raid
// manager would keep calling this object.
void UserInterfaceManager::Shutdown() {
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Remove(this, &UserInterfaceManager::RaidStarted);
        raids->OnRaidCleanUp.Remove(this, &UserInterfaceManager::RaidCleanUp);
    }
    if (auto* bar = m_topbar.Get()) {
        bar->Shutdown();
    }
}

void UserInterfaceManager::RaidStarted(Raid& raid) {
    // A raid that is not PvP leaves the controls as they are.
    if (PVPRaidUI* hud = raid.IsPvP() ? m_raidUI.Get() : nullptr) {
        hud->GetNode().SetActive(true);
        hud->EnableUI();
    }
}

// Runs for every kind of raid, since hiding controls that were not shown does no harm to the view.
// The order mirrors RaidStarted: there the node becomes active before EnableUI, here DisableUI
// runs while it still is.
void UserInterfaceManager::RaidCleanUp(Raid&) {
    if (PVPRaidUI* hud = m_raidUI.Get()) {
        hud->DisableUI();
        hud->GetNode().SetActive(false);
    }
}

void UserInterfaceManager::SetUIState(UIStateFlags flags) {
    // In a remote dungeon the requested flags are dropped, not kept for later, so CurrentFlags
    // then gives None.
    Apply(m_inRemoteDungeon ? UIStateFlags::None : flags);
}

void UserInterfaceManager::ForceSetUIState(UIStateFlags flags) {
    Apply(flags);
}

void UserInterfaceManager::SetInRemoteDungeon(bool value) {
    m_inRemoteDungeon = value;
    if (value) {
        Apply(UIStateFlags::None);
    }
}

void UserInterfaceManager::EnterPvPDefenseSetup() {
    if (PVPDefenseSetupUI* editor = m_defenseSetupUI.Get()) {
        editor->GetNode().SetActive(true);
    }
}

void UserInterfaceManager::ToggleGameCenter() {
    const auto restrictions = ManagerCollection::Get<RestrictionsManager>();
    // Without a restrictions manager the services count as not offered, and the button stays as it
    // is.
    if (TopBar* bar = m_topbar.Get(); bar && restrictions && restrictions->IsGooglePlayGamesServicesAvailable()) {
        UIExtensions::ToggleVisible(bar->GameCenterButton());
    }
}

void UserInterfaceManager::Apply(UIStateFlags flags) {
    m_currentFlags = flags;
    if (auto* bar = m_topbar.Get()) {
        bar->SetState(flags);
    }
    if (auto* bar = m_bottombar.Get()) {
        bar->Show((flags & UIStateFlags::BottomBar) != UIStateFlags::None);
    }
    // Rooms are bought only in the own dungeon's view, where the location strip shows; elsewhere (the defence's
    // set-up, a raid on another dungeon, a hub) the button would stand alone and change nothing that can be seen.
    if (m_multiBuy) {
        // Of the layouts in ToFlags, only 1 and 3 carry NavigationBar, so only they show the
        // button.
        UIExtensions::SetVisible(m_multiBuy, (flags & UIStateFlags::NavigationBar) != UIStateFlags::None);
    }
}

} // namespace vusk::game
