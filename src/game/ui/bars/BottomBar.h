#pragma once

#include "base/Enum.h"
#include "engine/scene/Action.h"
#include "engine/scene/Component.h"
#include "game/ui/PopupType.h"

#include <map>

namespace vusk::engine {
class Animator;
}

namespace vusk::game {

class BasePresent;
class BottomBarButton;
class Raid;
class SceneTransitionManager;

/// The row of section buttons along the bottom of the game screen. It highlights the open section, toggles a section
/// when its button is clicked, and sends the dungeon button to a running raid.
///
/// A click counts only on the button whose press began it, and while one button is held the others ignore presses.
/// The look lies in the bar's animator: a trigger named after each state ("Dungeon", "Store" ...), a bool
/// "StorePressed" and so on for a held button, and bools "Raid" and "Delivery".
class BottomBar final : public engine::Component {
public:
    /// A state that opens a view has the number of its PopupType; Multibuy and GoToRaid are looks of the dungeon
    /// button.
    VUSK_NESTED_ENUM(State, Invalid = -1, Dungeon = 0, CEO = 1, Monsters = 2, Mission = 6, Multibuy = 7, GoToRaid = 8,
                     Store = 10, Settings = 12, PVP = 25, PVE = 130);

    static void Describe(engine::Type<BottomBar>& type);

    void Show(bool show);
    void SetState(State newState);
    State CurrentState() const { return m_currentState; }
    /// The button held down now, and the one whose press or release came last; Invalid for none.
    State HeldState() const { return m_currentPressed; }
    State LastPressed() const { return m_lastPressed; }

    void OnStart() override;
    void CheckContent() const override;

    // Bound to the buttons: a press handler hears whether its button is now held.
    void OnRaidsPressed(bool pressed) { ToggleSectionPressStateForButton(State::PVP, pressed); }
    void OnRaidsClicked() { ToggleSectionForButton(State::PVP); }
    void OnPrestigePressed(bool pressed) { ToggleSectionPressStateForButton(State::CEO, pressed); }
    void OnPrestigeClicked() { ToggleSectionForButton(State::CEO); }
    void OnStorePressed(bool pressed) { ToggleSectionPressStateForButton(State::Store, pressed); }
    void OnStoreClicked() { ToggleSectionForButton(State::Store); }
    void OnMonstersPressed(bool pressed) { ToggleSectionPressStateForButton(State::Monsters, pressed); }
    void OnMonstersClicked() { ToggleSectionForButton(State::Monsters); }
    void OnPVEPressed(bool pressed) { ToggleSectionPressStateForButton(State::PVE, pressed); }
    void OnPVEClicked() { ToggleSectionForButton(State::PVE); }
    void OnSettingsPressed(bool pressed) { ToggleSectionPressStateForButton(State::Settings, pressed); }
    void OnSettingsClicked() { ToggleSectionForButton(State::Settings); }
    void OnMissionPressed(bool pressed) { ToggleSectionPressStateForButton(State::Mission, pressed); }
    void OnMissionClicked() { ToggleSectionForButton(State::Mission); }
    void OnDungeonPressed(bool pressed) { ToggleSectionPressStateForButton(State::Dungeon, pressed); }
    void OnDungeonMultibuyPressed(bool pressed) { ToggleSectionPressStateForButton(State::Multibuy, pressed); }
    void OnDungeonGoToRaidPressed(bool pressed) { ToggleSectionPressStateForButton(State::GoToRaid, pressed); }
    /// Closes the open section; in the dungeon, goes to the raid or else to the top.
    void OnDungeonClicked();

private:
    void ToggleSectionPressStateForButton(State state, bool pressed);
    void ToggleSectionForButton(State state);
    void GoToRaid() const;
    /// To the location of the video courier on its way, at the top of the tower.
    void GoToPresent();

    void SectionEntered(PopupType type);
    void SectionExited(PopupType type);
    /// Some buttons open a popup rather than a section, such as Prestige; closing it gives the dungeon its button back.
    void PopupClosed(PopupType type);
    void RaidStarted(Raid& raid);
    void RaidEnded(Raid& raid);
    void PrestigeVisualPass();
    void DeliveryStarted(BasePresent* present);
    void DeliveryEnded();
    void ShowRaid() const;

    engine::Ref<SceneTransitionManager> m_sceneManager;
    engine::Ref<Raid> m_currentRaid;
    engine::Ref<BasePresent> m_currentPresent;
    engine::Ref<engine::Node> m_contentParent;
    engine::Ref<engine::Animator> m_animator;
    std::map<State, engine::Ref<BottomBarButton>> m_buttonsMap;
    engine::Action m_onIVIClick;

    State m_currentState = State::Invalid;
    State m_currentPressed = State::Invalid;
    State m_lastPressed = State::Invalid;
};

} // namespace vusk::game
