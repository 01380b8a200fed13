/*
 * Runs the page that shows one trap and lets the player browse, level up, assign and share it.
 * Initialise takes the list and the action for the select button; Populate then fills the whole
 * page for one trap, and navigation calls it again for a neighbour. A level-up changes the trap at
 * once, but the new numbers appear in separate Refresh steps. The page listens to the shown trap's
 * SpecialAttack event to animate the figure, so each change of trap and the closing of the popup
 * must detach that listener.
 */
#include "game/collectables/traps/TrapInfo.h"

#include "engine/animation/Animator.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/audio/collection/CollectionSoundManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/monsters/SkillDescriptionBox.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/views/TrapFrameDisplay.h"
#include "game/collectables/traps/views/TrapHealthDisplay.h"
#include "game/collectables/traps/views/TrapRarityImage.h"
#include "game/collectables/traps/views/TrapStatsDisplay.h"
#include "game/collectables/traps/views/TrapStatus.h"
#include "game/collectables/views/CollectableVisualsManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/sprites/CharacterVisualComponents.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/social/ZVKShareManager.h"
#include "game/ui/Popup.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::Localisation;

void TrapInfo::Describe(engine::Type<TrapInfo>& type) {
    using V = TrapInfo;
    // Fields and actions are bound by name. The Refresh steps are among the actions because, with
    // a level-up animator present, OnLevelupClicked only sets its trigger and does not call them
    // itself.
    type.Field("parentPopup", &V::m_parentPopup)
        .Field("trapDisplayContainer", &V::m_trapDisplayContainer)
        .Field("frameDisplay", &V::m_frameDisplay)
        .Field("statusDisplay", &V::m_statusDisplay)
        .Field("duplicateDisplay", &V::m_duplicateDisplay)
        .Field("duplicateBar", &V::m_duplicateBar)
        .Field("duplicateCount", &V::m_duplicateCount)
        .Field("statsDisplay", &V::m_statsDisplay)
        .Field("skillsDisplay", &V::m_skillsDisplay)
        .Field("healthDisplay", &V::m_healthDisplay)
        .Field("trapRarity", &V::m_trapRarity)
        .Field("levelUpAnimator", &V::m_levelUpAnimator)
        .Field("promoteButton", &V::m_promoteButton)
        .Field("assignButton", &V::m_assignButton)
        .Field("shareButton", &V::m_shareButton)
        .Field("maxButton", &V::m_maxButton)
        .Field("previewLabel", &V::m_previewLabel)
        .Field("needMoreDuplicates", &V::m_needMoreDuplicates)
        .Field("levelUpNA", &V::m_levelUpNA)
        .Field("leftArrow", &V::m_leftArrow)
        .Field("rightArrow", &V::m_rightArrow)
        .Field("rarityTabText", &V::m_rarityTabText)
        .Field("healthIncreaseText", &V::m_healthIncreaseText)
        .Field("maxChargesIncreaseText", &V::m_maxChargesIncreaseText)
        .Field("attackSpeedIncreaseText", &V::m_attackSpeedIncreaseText)
        .Field("levelIncreaseText", &V::m_levelIncreaseText)
        .Action("OnLevelupClicked", &V::OnLevelupClicked)
        .Action("RefreshLevel", &V::RefreshLevel)
        .Action("RefreshHealth", &V::RefreshHealth)
        .Action("RefreshMaxCharges", &V::RefreshMaxCharges)
        .Action("RefreshTriggerSpeed", &V::RefreshTriggerSpeed)
        .Action("RefreshSkill", &V::RefreshSkill)
        .Action("SelectPressed", &V::SelectPressed)
        .Action("Share", &V::Share)
        .Action("OnLeftNavigation", &V::OnLeftNavigation)
        .Action("OnRightNavigation", &V::OnRightNavigation)
        .Action("OnPortraitInfoClicked", &V::OnPortraitInfoClicked);
}

void TrapInfo::Initialise(std::vector<std::shared_ptr<Trap>> allTraps, std::shared_ptr<Trap> trap,
                          SelectMenu selectMenu, std::function<void(const std::shared_ptr<Trap>&)> selectAction,
                          int environment, int room) {
    m_allTraps = std::move(allTraps);
    m_selectMenu = selectMenu;
    m_selectAction = std::move(selectAction);
    m_environmentIndex = environment;
    m_roomIndex = room;
    const auto found = std::ranges::find(m_allTraps, trap);
    // An index of -1 marks a trap that is not in the list. The left arrow then stays hidden, and a
    // step to the right gives -1 + 1 = 0, the first trap.
    m_index = found == m_allTraps.end() ? -1 : static_cast<int>(found - m_allTraps.begin());
    // The gains add up over several level-ups, so a newly opened page must not inherit those of
    // the last one.
    m_levelIncrease = 0;
    m_attackSpeedIncrease = 0;
    m_chargesIncrease = 0;
    m_maxChargesIncrease = 0;
    Populate(std::move(trap));
    Vorlan::ZVKLog::Debug(Format("SelectMenu: {0}", selectMenu));
}

// Fills every part of the page from the trap. Null leaves the page as it was, and each widget is
// optional.
void TrapInfo::Populate(std::shared_ptr<Trap> trap) {
    if (!trap) {
        return;
    }
    // Must come before m_trap is replaced, since ShowTrap detaches the listener from the trap that
    // m_trap still names.
    ShowTrap(trap);
    m_trap = std::move(trap);
    m_trap->ClearNewFlag();
    // The starting point for OnUpdate, which redraws the buttons only when this value changes.
    m_wasBusy = m_trap->IsBusy();

    if (m_frameDisplay) {
        m_frameDisplay->SetTrap(m_trap, -1, false);
    }
    if (m_statusDisplay) {
        m_statusDisplay->SetTrap(m_trap);
    }
    if (m_healthDisplay) {
        m_healthDisplay->SetTrap(m_trap, true);
    }
    if (m_statsDisplay) {
        m_statsDisplay->SetTrap(m_trap, m_trap->IsAssigned() ? Character::DungeonOfInterest::Own
                                                             : Character::DungeonOfInterest::None);
    }
    if (m_trapRarity) {
        m_trapRarity->SetRarity(m_trap->Rarity());
    }
    RefreshSkill();
    UIExtensions::SetText(m_rarityTabText.Get(),
                          Localisation::TranslateWithParameter(LocalisationStrings::GetRarityItem(m_trap->Rarity()),
                                                               {Localisation::Translate(LocalisationStrings::Trap())}));
    // A trap the player does not own is a preview: no duplicates, no sharing, and a label that
    // says so.
    const bool owned = m_trap->IsOwned();
    UIExtensions::SetVisible(m_duplicateDisplay, owned);
    UIExtensions::SetVisible(m_previewLabel, !owned);
    UIExtensions::SetVisible(m_shareButton, owned && ZVKShareManager::CanShare());
    if (owned) {
        RefreshDuplicates();
    }
    RefreshPromoteButton();
    RefreshAssignButton();
    RefreshNavigationButtons();
}

void TrapInfo::ShowTrap(const std::shared_ptr<Trap>& trap) {
    // Detaching first also covers the same trap shown twice in a row; otherwise its event would
    // reach the page twice.
    if (m_trap) {
        m_trap->SpecialAttack.Remove(this, &TrapInfo::OnTrapAttack);
    }
    if (!m_trapDisplayContainer) {
        return;
    }
    // Works on a copy of the child list, because destroying a child may change the original during
    // the loop.
    for (engine::Node* child : std::vector(m_trapDisplayContainer->Children())) {
        child->Destroy();
    }
    // The old figure was among the destroyed children. Share and OnTrapAttack test this pointer,
    // so it must not keep naming that node when the new trap has no template.
    m_shownFigure = nullptr;
    const std::string& figure = trap->Visuals().Template();
    if (!figure.empty()) {
        m_shownFigure = &engine::Instantiate(engine::LoadTemplate(figure), m_trapDisplayContainer.Get());
        // The figure is drawn in the world; it goes above the popup that shows it.
        CollectableVisualsManager::SortInFront(*m_shownFigure, CollectableVisualsManager::Layers::UI,
                                               engine::SortingLayer::UI, 0);
    }
    trap->SpecialAttack.Add(this, &TrapInfo::OnTrapAttack);
}

// True once the raid has come as far as the page's room, that room included: with room 3 reached,
// rooms 0 to 3 count as visited and room 4 does not. It looks at the room the page was opened for,
// not at the one the trap stands in.
bool TrapInfo::HasBeenVisitedByRaidersInCurrentRaid() const {
    if (!EnvironmentManager::IsInOwnDungeon()) {
        return false;
    }
    const auto raids = ManagerCollection::Get<RaidManager>();
    const Raid* raid = raids ? raids->GetRaidInEnvironment(m_environmentIndex) : nullptr;
    return RaidManager::IsActive(raid) && raid->RoomIndexReached() >= m_roomIndex;
}

// Picks one of three states, in this order: busy, ready to level up, or neither. Being busy wins,
// so the button shows but is disabled even when the duplicates would suffice.
void TrapInfo::RefreshPromoteButton() {
    if (!m_trap) {
        return;
    }
    if (m_trap->IsBusy()) {
        UIExtensions::Show(m_promoteButton);
        if (m_promoteButton) {
            m_promoteButton->SetState(ButtonStates::Disabled);
        }
        UIExtensions::Show(m_levelUpNA);
        UIExtensions::Hide(m_needMoreDuplicates);
        UIExtensions::Hide(m_maxButton);
        return;
    }
    // Once the raid has left the room, the note that the level-up must wait is no longer true.
    UIExtensions::Hide(m_levelUpNA);
    if (m_trap->CanLevelUp()) {
        UIExtensions::Hide(m_maxButton);
        UIExtensions::Hide(m_needMoreDuplicates);
        UIExtensions::Show(m_promoteButton);
        if (m_promoteButton) {
            m_promoteButton->SetState(ButtonStates::CTA);
        }
        return;
    }
    // Neither busy nor ready: the trap is at its highest level or lacks something. A trap that is
    // not owned and not at its highest level gets neither note.
    UIExtensions::Hide(m_promoteButton);
    const bool maxed = m_trap->Level() >= m_trap->MaxLevel();
    UIExtensions::SetVisible(m_maxButton, maxed);
    UIExtensions::SetVisible(m_needMoreDuplicates, m_trap->IsOwned() && !maxed);
}

void TrapInfo::RefreshAssignButton() {
    if (!m_trap || !m_assignButton) {
        return;
    }
    // Without a select action the page is for viewing only. Otherwise the button disappears while
    // the trap is busy or once raiders have reached the room, so that the defence cannot change
    // under them.
    if (!m_selectAction || m_trap->IsBusy() || HasBeenVisitedByRaidersInCurrentRaid()) {
        UIExtensions::Hide(m_assignButton);
        return;
    }
    UIExtensions::Show(m_assignButton);
    // Three cases: a free trap can be assigned, one already in this very room can be taken out,
    // and one in another room can be moved here.
    if (!m_trap->IsAssigned()) {
        m_assignButton->SetLocalisedText(LocalisationStrings::Assign());
        m_assignButton->SetState(ButtonStates::CTA);
    } else if (m_trap->EnvironmentIndex() == m_environmentIndex && m_trap->RoomIndex() == m_roomIndex) {
        m_assignButton->SetLocalisedText(LocalisationStrings::Unassign());
        m_assignButton->SetState(ButtonStates::Normal);
    } else {
        m_assignButton->SetLocalisedText(LocalisationStrings::Reassign());
        m_assignButton->SetState(ButtonStates::CTA);
    }
}

void TrapInfo::RefreshNavigationButtons() {
    const int count = static_cast<int>(m_allTraps.size());
    // The list does not wrap round: the first trap has no left arrow and the last no right one.
    UIExtensions::SetVisible(m_leftArrow, count > 1 && m_index > 0);
    UIExtensions::SetVisible(m_rightArrow, count > 1 && m_index < count - 1);
}

engine::Routine TrapInfo::RefreshAfterFrame() {
    co_await engine::NextFrame();
    if (m_skillsDisplay) {
        UIExtensions::Hide(m_skillsDisplay);
        UIExtensions::Show(m_skillsDisplay);
    }
}

void TrapInfo::OnUpdate() {
    if (!m_trap) {
        return;
    }
    // A raid that reaches or leaves the trap's room while the page is open changes what it may offer.
    if (const bool busy = m_trap->IsBusy(); busy != m_wasBusy) {
        m_wasBusy = busy;
        RefreshPromoteButton();
        RefreshAssignButton();
    }
}

// Expects m_trap to be set; both callers have checked it.
void TrapInfo::RefreshDuplicates() {
    const int needed = m_trap->DuplicatesRequiredForNextLevel();
    // A positive requirement also guards the division below. With 3 of 10 the text is "3/10" and
    // the bar 0.3; with 12 of 10 it is "12/10" and a full bar; at the highest level just the count
    // and a full bar.
    const bool open = !m_trap->IsLevelMaxed() && needed > 0;
    UIExtensions::SetText(m_duplicateCount.Get(), open ? Format("{0}/{1}", m_trap->Duplicates(), needed)
                                                       : std::to_string(m_trap->Duplicates()));
    if (m_duplicateBar) {
        m_duplicateBar->SetNormalisedValue(
            open ? std::min(1.0F, static_cast<float>(m_trap->Duplicates()) / static_cast<float>(needed)) : 1.0F);
    }
}

// The level-up and the steps that reveal it.

void TrapInfo::OnLevelupClicked() {
    if (!m_trap || !m_trap->CanLevelUp()) {
        return;
    }
    // Both values depend on the level, so they are read before LevelUp to measure the gain.
    const float retriggerBefore = m_trap->GetRetriggerTime();
    const int chargesBefore = m_trap->MaxCharges();
    m_trap->LevelUp();
    const int chargesGained = m_trap->MaxCharges() - chargesBefore;
    // The same gain is counted twice because two reveal steps clear it separately: RefreshHealth
    // resets the first counter and RefreshMaxCharges the second.
    m_chargesIncrease += chargesGained;
    m_maxChargesIncrease += chargesGained;
    // A second click before the reveal adds to the first, so the text then reads "+2".
    m_levelIncrease += 1;
    m_attackSpeedIncrease += m_trap->GetRetriggerTime() - retriggerBefore;

    UIExtensions::SetText(m_levelIncreaseText.Get(), "+{0}", {NumberFormatter::ToStringStandard(m_levelIncrease)});
    // A level that brings no extra charge shows an empty text instead of "+0". The text for health
    // shows the charges as well.
    const std::string charges =
        m_chargesIncrease != 0 ? Format("+{0}", NumberFormatter::ToStringStandard(m_chargesIncrease)) : "";
    UIExtensions::SetText(m_healthIncreaseText.Get(), charges);
    UIExtensions::SetText(m_maxChargesIncreaseText.Get(), charges);
    // A faster trap has a shorter retrigger time, so the gain is usually shown as negative: from 5
    // to 4.5 seconds is -0.5. The number brings its own minus sign, and only the plus has to be
    // added.
    UIExtensions::SetText(
        m_attackSpeedIncreaseText.Get(), "{0}{1}",
        {m_attackSpeedIncrease >= 0 ? "+" : "", NumberFormatter::ToStringStandard(m_attackSpeedIncrease, "F2")});
    // Not left to the reveal: the button must show at once whether a further level-up is possible.
    RefreshPromoteButton();
    PlaySound(SFXAudioKey::UI_Button_MonsterUpgrade);
    if (m_levelUpAnimator) {
        m_levelUpAnimator->SetTrigger("LevelUp");
    } else {
        // Without an animation to pace them, the new numbers show at once.
        RefreshLevel();
        RefreshHealth();
        RefreshMaxCharges();
        RefreshTriggerSpeed();
        RefreshSkill();
    }
}

void TrapInfo::RefreshLevel() {
    if (m_trap && m_frameDisplay) {
        m_frameDisplay->SetTrap(m_trap, m_trap->Level(), false);
    }
}

void TrapInfo::RefreshHealth() {
    if (!m_trap) {
        return;
    }
    PlayStatPopupSound();
    if (m_healthDisplay) {
        m_healthDisplay->SetTrap(m_trap, true);
    }
    // Duplicates are redrawn in this step too, since the number needed depends on the new level.
    if (m_trap->IsOwned()) {
        RefreshDuplicates();
    }
    // The level gain is cleared here and not in RefreshLevel. Only the counters go back to 0; the
    // texts keep their words until the next level-up.
    m_levelIncrease = 0;
    m_chargesIncrease = 0;
}

void TrapInfo::RefreshMaxCharges() {
    PlayStatPopupSound();
    if (m_statsDisplay) {
        m_statsDisplay->RefreshCharges();
    }
    // Cleared once shown, so that the next level-up starts counting afresh.
    m_maxChargesIncrease = 0;
}

void TrapInfo::RefreshTriggerSpeed() {
    PlayStatPopupSound();
    if (m_statsDisplay) {
        m_statsDisplay->RefreshAttackSpeed();
    }
    // Same rule as for the charges: a gain that has been revealed must not be added to the next
    // one.
    m_attackSpeedIncrease = 0;
}

// Makes no sound, unlike the three stat steps before it, since Populate also calls it whenever a
// trap is shown.
void TrapInfo::RefreshSkill() {
    if (m_trap && m_skillsDisplay) {
        m_skillsDisplay->SetTrapSkill(*m_trap);
    }
}

void TrapInfo::PlayStatPopupSound() {
    PlaySound(SFXAudioKey::Generic_CollectionPopupText);
}

// Actions.

void TrapInfo::SelectPressed() {
    if (!m_trap || !m_selectAction) {
        return;
    }
    // The action runs while the page is still open, and the popup closes afterwards. Without an
    // action nothing happens and the popup stays.
    m_selectAction(m_trap);
    // Without one named, the popup that holds the page closes.
    if (Popup* popup = m_parentPopup ? m_parentPopup.Get() : GetNode().GetComponentInParent<Popup>()) {
        popup->Close();
    }
}

void TrapInfo::Navigate(int step) {
    if (m_allTraps.empty()) {
        return;
    }
    // The clamp keeps the index inside the list even if an action arrives while its arrow is
    // hidden: a step of -1 at index 0 stays at 0 and fills the page with the same trap again.
    m_index = std::clamp(m_index + step, 0, static_cast<int>(m_allTraps.size()) - 1);
    // Cuts off the sound of the trap being left before the next one appears.
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->StopAllPokeSounds();
    }
    Populate(m_allTraps[m_index]);
}

void TrapInfo::OnLeftNavigation() {
    Navigate(-1);
}

void TrapInfo::OnRightNavigation() {
    Navigate(1);
}

void TrapInfo::Share() {
    if (!m_trap) {
        return;
    }
    // The pose stays at its defaults when there is no figure or it has no animator; the trap is
    // shared all the same.
    engine::AnimatorStateInfo pose;
    const auto* components = m_shownFigure ? m_shownFigure->GetComponent<CharacterVisualComponents>() : nullptr;
    if (const CharacterAnimator* figure = components ? components->Animator() : nullptr; figure && figure->Animator()) {
        pose = figure->Animator()->CurrentState(0);
    }
    if (const auto shares = ManagerCollection::Get<ZVKShareManager>()) {
        shares->ShareTrap(m_trap, pose.id, pose.normalisedTime);
    }
}

void TrapInfo::OnPortraitInfoClicked() {
    if (m_trap) {
        // Raises the trap's own event instead of animating directly, so a tap takes the same path
        // as a real firing in Trap::Update. No charge is spent, but other listeners of the event
        // hear it too.
        m_trap->SpecialAttack.Raise();
    }
}

void TrapInfo::OnTrapAttack() {
    const auto* components = m_shownFigure ? m_shownFigure->GetComponent<CharacterVisualComponents>() : nullptr;
    CharacterAnimator* animator = components ? components->Animator() : nullptr;
    // An attack that is still playing is left to finish, so quick taps neither restart it nor
    // stack its sound. A page without a figure stops here as well.
    if (!animator || animator->IsCurrentState("Attack")) {
        return;
    }
    animator->Trigger();
    if (const auto sounds = CollectionSoundManager::Instance()) {
        sounds->PlayPokeSound(m_trap.get(), CollectionAudioKey::Attack, true, false);
    }
}

// The trap is shared and can outlive the page, so the listener must go; otherwise the next firing
// would call a page that is no longer there.
void TrapInfo::OnPopupClosed() {
    if (m_trap) {
        m_trap->SpecialAttack.Remove(this, &TrapInfo::OnTrapAttack);
    }
}

} // namespace vusk::game
