#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/audio/SFXAudioKey.h"
#include "game/pvp/factions/Faction.h"

#include <string>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::engine {
class Image;
}

namespace vusk::game {

class FactionSelectPopup;
class FactionSelectTutorial;
class ZVKButton;

/// One school on the stage of the faction choice: its name, pictures and speech, the button to join it, and the notes
/// that it is badly needed or not recruiting.
class FactionSelectItem final : public engine::Component {
public:
    VUSK_NESTED_ENUM(State, Default = 0, Unselected = 1, Selected = 2, Finalised = 3, Disabled = 4);

    static void Describe(engine::Type<FactionSelectItem>& type);

    game::Faction Faction() const { return m_faction; }
    State CurrentState() const { return m_state; }
    void Initialise(FactionSelectPopup& popup);

    /// Sets the name, speech, buttons, logo and avatar together.
    void SetState(State state);
    /// `faction` is now in front: this item is selected when it is its own.
    void SetSelectionState(game::Faction faction);
    /// The player joined `faction`: this item is finalised when it is its own, else it goes.
    void SetJoinState(game::Faction faction);
    void SetSelectButtonAreaState(State state);
    void ShowRecruitment(bool badlyNeeded, bool notRecruiting);

    /// Bound to the select area, with the position that brings this school to the front.
    void OnSelect(int position);
    void OnJoin();
    void OnContinue();
    void DisplayFactionDescription();
    void ToggleSpeechBubble(bool state);
    void SetSpeechBubbleText(std::string_view text);

private:
    void ShowPair(engine::Image* active, engine::Image* inactive, bool showActive, bool showInactive);

    game::Faction m_faction = game::Faction::Null;
    engine::Ref<ZVKButton> m_selectButtonArea;
    engine::Ref<ZVKButton> m_joinButton;
    engine::Ref<ZVKButton> m_continueButton;
    engine::Ref<engine::Image> m_factionLogoActive;
    engine::Ref<engine::Image> m_factionLogoInactive;
    engine::Ref<engine::Image> m_factionAvatarActive;
    engine::Ref<engine::Image> m_factionAvatarInactive;
    engine::Ref<engine::Node> m_factionBackground;
    engine::Ref<engine::Node> m_speechBubble;
    engine::Ref<Vorlan::SmartText> m_speechText;
    engine::Ref<Vorlan::SmartText> m_factionName;
    std::string m_selectString;
    std::string m_joinString;
    SFXAudioKey m_joinSound = SFXAudioKey::UI_Generic_PopupOpen;
    engine::Ref<engine::Node> m_underdogBonusText;
    engine::Ref<engine::Node> m_disableRecruitmentText;
    bool m_isDisabled = false;
    engine::Ref<FactionSelectTutorial> m_factionSelectTutorial;
    std::string m_factionTutorialCode;
    bool m_tutorialIsTriggered = false;
    engine::Ref<FactionSelectPopup> m_popupParent;
    game::Faction m_currentFaction = game::Faction::Null;
    State m_state = State::Default;
};

} // namespace vusk::game
