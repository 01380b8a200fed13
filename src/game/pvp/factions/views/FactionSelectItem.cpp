/*
 * Drives the look and the buttons of one school on the stage. The popup that owns the turning
 * calls in with the school now in front or the school joined, and the item compares it with its
 * own to pick a state; SetState then turns that state into visible parts. Taps go the other way:
 * OnSelect and OnJoin pass the request to the popup, which answers by updating all its items.
 * Initialise has to run first, since without the popup those taps lead nowhere.
 */
#include "game/pvp/factions/views/FactionSelectItem.h"

#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/pvp/factions/views/FactionSelectPopup.h"
#include "game/pvp/factions/views/FactionSelectTutorial.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void FactionSelectItem::Describe(engine::Type<FactionSelectItem>& type) {
    type.Field("faction", &FactionSelectItem::m_faction)
        .Field("selectButtonArea", &FactionSelectItem::m_selectButtonArea)
        .Field("joinButton", &FactionSelectItem::m_joinButton)
        .Field("continueButton", &FactionSelectItem::m_continueButton)
        .Field("factionLogoActive", &FactionSelectItem::m_factionLogoActive)
        .Field("factionLogoInactive", &FactionSelectItem::m_factionLogoInactive)
        .Field("factionAvatarActive", &FactionSelectItem::m_factionAvatarActive)
        .Field("factionAvatarInactive", &FactionSelectItem::m_factionAvatarInactive)
        .Field("factionBackground", &FactionSelectItem::m_factionBackground)
        .Field("speechBubble", &FactionSelectItem::m_speechBubble)
        .Field("speechText", &FactionSelectItem::m_speechText)
        .Field("factionName", &FactionSelectItem::m_factionName)
        .Field("selectString", &FactionSelectItem::m_selectString)
        .Field("joinString", &FactionSelectItem::m_joinString)
        .Field("joinSound", &FactionSelectItem::m_joinSound)
        .Field("underdogBonusText", &FactionSelectItem::m_underdogBonusText)
        .Field("disableRecruitmentText", &FactionSelectItem::m_disableRecruitmentText)
        .Field("isDisabled", &FactionSelectItem::m_isDisabled)
        .Field("factionSelectTutorial", &FactionSelectItem::m_factionSelectTutorial)
        .Field("factionTutorialCode", &FactionSelectItem::m_factionTutorialCode)
        .Field("tutorialIsTriggered", &FactionSelectItem::m_tutorialIsTriggered)
        .Action("OnSelect", &FactionSelectItem::OnSelect)
        .Action("OnJoin", &FactionSelectItem::OnJoin)
        .Action("OnContinue", &FactionSelectItem::OnContinue);
}

void FactionSelectItem::Initialise(FactionSelectPopup& popup) {
    m_popupParent = &popup;
    // Set first because SetSelectionState returns early for a disabled item, which would otherwise
    // get no look at all. The others move straight on to Selected or Unselected, with Tiger taken
    // as the school in front.
    SetState(State::Default);
    SetSelectionState(game::Faction::Tiger);
}

void FactionSelectItem::ShowPair(engine::Image* active, engine::Image* inactive, bool showActive, bool showInactive) {
    // Both pictures must be present; with just one of them, it keeps its present visibility.
    if (active && inactive) {
        UIExtensions::SetVisible(active, showActive);
        UIExtensions::SetVisible(inactive, showInactive);
    }
}

void FactionSelectItem::SetState(State state) {
    m_state = state;
    UIExtensions::SetVisible(m_factionName, state != State::Disabled);
    switch (state) {
    case State::Selected:
        ToggleSpeechBubble(true);
        SetSpeechBubbleText(m_selectString);
        break;
    case State::Finalised:
        ToggleSpeechBubble(true);
        SetSpeechBubbleText(m_joinString);
        break;
    // Default, Unselected and Disabled have nothing to say.
    default: ToggleSpeechBubble(false); break;
    }
    if (m_joinButton) {
        UIExtensions::SetVisible(m_joinButton, state == State::Selected);
    }
    // Finalised is left out so that the background shown while Selected stays behind the joined
    // school. In the other states the continue button is hidden and the background follows the
    // selection.
    if (m_continueButton && m_factionBackground && state != State::Finalised) {
        UIExtensions::SetVisible(m_continueButton, false);
        UIExtensions::SetVisible(m_factionBackground, state == State::Selected);
    }
    // Disabled is in neither group, so both versions of the logo and avatar vanish. That is how
    // the schools not chosen leave the stage after a join.
    const bool activeLook = state == State::Default || state == State::Selected || state == State::Finalised;
    const bool inactiveLook = state == State::Unselected;
    ShowPair(m_factionLogoActive.Get(), m_factionLogoInactive.Get(), activeLook, inactiveLook);
    ShowPair(m_factionAvatarActive.Get(), m_factionAvatarInactive.Get(), activeLook, inactiveLook);
}

void FactionSelectItem::SetSelectionState(game::Faction faction) {
    // A disabled item keeps its state, and m_currentFaction stays as it was too.
    if (m_isDisabled) {
        return;
    }
    m_currentFaction = faction;
    SetState(faction == m_faction ? State::Selected : State::Unselected);
}

void FactionSelectItem::SetJoinState(game::Faction faction) {
    SetState(faction == m_faction ? State::Finalised : State::Disabled);
}

void FactionSelectItem::SetSelectButtonAreaState(State state) {
    if (m_selectButtonArea) {
        // The popup passes Disabled here to lock the area when a turn starts, and Default to open
        // it again when the turn ends.
        const bool enabled = state == State::Default || state == State::Selected;
        m_selectButtonArea->SetState(enabled ? ButtonStates::Normal : ButtonStates::Disabled);
    }
}

void FactionSelectItem::ShowRecruitment(bool badlyNeeded, bool notRecruiting) {
    UIExtensions::SetVisible(m_underdogBonusText, badlyNeeded);
    UIExtensions::SetVisible(m_disableRecruitmentText, notRecruiting);
}

void FactionSelectItem::OnSelect(int position) {
    // m_currentFaction changes when the popup reports a finished turn, not when the turn starts,
    // so during a turn the school that was in front still counts as the current one and ignores
    // the tap.
    if (m_isDisabled || m_faction == m_currentFaction) {
        return;
    }
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::Faction_Select_BrowsingFaction);
    }
    if (m_popupParent) {
        m_popupParent->RotateFactionDirect(position);
    }
}

void FactionSelectItem::OnJoin() {
    if (!m_popupParent) {
        return;
    }
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(m_joinSound);
    }
    // This changes the looks on the stage and marks the popup as joined; the player's school is
    // set later, through the popup's ChooseFaction.
    m_popupParent->JoinFaction(m_faction);
}

void FactionSelectItem::OnContinue() {
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ClosePopupOrSection(PopupType::FactionSelect);
    }
}

void FactionSelectItem::DisplayFactionDescription() {
    if (m_tutorialIsTriggered || !m_factionSelectTutorial) {
        return;
    }
    // The tutorial is opened just once while the player browses; each later school only replaces
    // its text.
    if (!m_factionSelectTutorial->IsOpen()) {
        m_factionSelectTutorial->Show();
    }
    m_factionSelectTutorial->NewText(m_factionTutorialCode);
}

void FactionSelectItem::ToggleSpeechBubble(bool state) {
    UIExtensions::SetVisible(m_speechBubble, state);
}

void FactionSelectItem::SetSpeechBubbleText(std::string_view text) {
    UIExtensions::SetLocalisedText(m_speechText.Get(), text);
}

} // namespace vusk::game
