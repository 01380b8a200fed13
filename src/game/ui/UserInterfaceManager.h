#pragma once

#include "game/app/managers/IInitialised.h"
#include "game/app/managers/SingletonInstance.h"
#include "game/ui/UIState.h"

namespace vusk::game {

class BottomBar;
class PVPDefenseSetupUI;
class PVPRaidUI;
class Raid;
class TopBar;

/// Owns the permanent bars of the game screen and shows the parts of them that the view in front asks for. While the
/// player looks at another player's dungeon no bar shows, unless forced. The controls of an attack show while one runs.
class UserInterfaceManager final : public SingletonInstance<UserInterfaceManager>, public IInitialised {
public:
    static void Describe(engine::Type<UserInterfaceManager>& type);

    void Initialise() override;
    void Shutdown() override;

    /// Called by the popup system whenever the view in front changes.
    void SetUIState(UIStateFlags flags);
    /// The same, even in a remote dungeon.
    void ForceSetUIState(UIStateFlags flags);
    /// Entering hides every bar at once; leaving shows them again only at the next SetUIState.
    void SetInRemoteDungeon(bool value);
    bool InRemoteDungeon() const { return m_inRemoteDungeon; }

    /// Opens the editor of the defence that other players attack.
    void EnterPvPDefenseSetup();
    /// Shows or hides the top bar's game-services button; nothing where those services are not offered.
    void ToggleGameCenter();

    /// What the bars show now.
    UIStateFlags CurrentFlags() const { return m_currentFlags; }

    /// The editor of the defence that other players attack; none outside the game scene.
    PVPDefenseSetupUI* GetPVPDefenseSetupUI() const { return m_defenseSetupUI.Get(); }

    PVPRaidUI* GetPvPRaidUI() const { return m_raidUI.Get(); }
    TopBar* GetTopBar() const { return m_topbar.Get(); }
    BottomBar* GetBottomBar() const { return m_bottombar.Get(); }

private:
    void Apply(UIStateFlags flags);
    void RaidStarted(Raid& raid);
    void RaidCleanUp(Raid& raid);

    engine::Ref<TopBar> m_topbar;
    engine::Ref<BottomBar> m_bottombar;
    engine::Ref<PVPRaidUI> m_raidUI;
    engine::Ref<PVPDefenseSetupUI> m_defenseSetupUI;
    /// The buy-amount button of the rooms, which stands on the dungeon's view and goes with its location strip.
    engine::Ref<engine::Node> m_multiBuy;
    bool m_inRemoteDungeon = false;
    UIStateFlags m_currentFlags = UIStateFlags::None;
};

} // namespace vusk::game
