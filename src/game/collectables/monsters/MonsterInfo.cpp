/*
 * Runs the page of one monster: its figure or portrait, its stats, the promote, assign, share and
 * jump buttons, and paging through a list. Initialise stores the caller's list, menu and callback,
 * then Populate binds one monster to the child displays and refreshes the buttons; Page goes
 * through Populate again. A promotion changes the monster at once, but the page reveals it in
 * steps through the Refresh actions, some of which also clear the gains summed up so far. The
 * handlers on the monster's victory events move with each change of monster and are removed in
 * OnPopupClosed.
 */
#include "game/collectables/monsters/MonsterInfo.h"

#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/StageView.h"
#include "engine/scene/Instantiate.h"
#include "game/analytics/FunnelData.h"
#include "game/analytics/Tracking.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/monsters/MonsterFrameDisplay.h"
#include "game/collectables/monsters/MonsterHealthDisplay.h"
#include "game/collectables/monsters/MonsterSkillsDisplay.h"
#include "game/collectables/monsters/MonsterStatsDisplay.h"
#include "game/collectables/monsters/MonsterStatus.h"
#include "game/collectables/views/CollectableDuplicateDisplay.h"
#include "game/collectables/views/CollectableFramePopulator.h"
#include "game/collectables/views/CollectableInfoPopup.h"
#include "game/collectables/views/CollectableVisualsManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/sprites/SpriteOffsetter.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/social/ZVKShareManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {

// Actions are bound by their strings, which differ from the method names in places: "Select" runs
// _SelectPressed and "Previous" runs _OnLeftNavigation. RefreshLevel, RefreshHealth,
// RefreshAttackDamage and the two spell actions are not called by this class itself, so these
// strings are the way to them.
void MonsterInfo::Describe(engine::Type<MonsterInfo>& type) {
    type.Field("parentPopup", &MonsterInfo::m_parentPopup)
        .Field("frameDisplay", &MonsterInfo::m_frameDisplay)
        .Field("duplicateDisplay", &MonsterInfo::m_duplicateDisplay)
        .Field("rarityDisplay", &MonsterInfo::m_rarityDisplay)
        .Field("statusDisplay", &MonsterInfo::m_statusDisplay)
        .Field("skillsDisplay", &MonsterInfo::m_skillsDisplay)
        .Field("statsDisplay", &MonsterInfo::m_statsDisplay)
        .Field("healthDisplay", &MonsterInfo::m_healthDisplay)
        .Field("levelUpAnimator", &MonsterInfo::m_levelUpAnimator)
        .Field("promoteButton", &MonsterInfo::m_promoteButton)
        .Field("maxButton", &MonsterInfo::m_maxButton)
        .Field("assignButton", &MonsterInfo::m_assignButton)
        .Field("shareButton", &MonsterInfo::m_shareButton)
        .Field("jumpButton", &MonsterInfo::m_jumpButton)
        .Field("rarityTabText", &MonsterInfo::m_rarityTabText)
        .Field("needMoreDuplicates", &MonsterInfo::m_needMoreDuplicates)
        .Field("levelUpNA", &MonsterInfo::m_levelUpNA)
        .Field("previewLabel", &MonsterInfo::m_previewLabel)
        .Field("damageIncreaseText", &MonsterInfo::m_damageIncreaseText)
        .Field("healthIncreaseText", &MonsterInfo::m_healthIncreaseText)
        .Field("levelIncreaseText", &MonsterInfo::m_levelIncreaseText)
        .Field("leftArrow", &MonsterInfo::m_leftArrow)
        .Field("rightArrow", &MonsterInfo::m_rightArrow)
        .Field("monsterDisplayContainer", &MonsterInfo::m_monsterDisplayContainer)
        .Field("portraitStandIn", &MonsterInfo::m_portraitStandIn)
        .Action("LevelUp", &MonsterInfo::OnLevelupClicked)
        .Action("Select", &MonsterInfo::_SelectPressed)
        .Action("Share", &MonsterInfo::_Share)
        .Action("JumpTo", &MonsterInfo::OnJumpToClicked)
        .Action("Previous", &MonsterInfo::_OnLeftNavigation)
        .Action("Next", &MonsterInfo::_OnRightNavigation)
        .Action("RefreshLevel", &MonsterInfo::RefreshLevel)
        .Action("RefreshHealth", &MonsterInfo::RefreshHealth)
        .Action("RefreshAttackDamage", &MonsterInfo::RefreshAttackDamage)
        .Action("RefreshSpell1", &MonsterInfo::RefreshSpell1)
        .Action("RefreshSpell2", &MonsterInfo::RefreshSpell2)
        .Action("PlayStatPopupSound", &MonsterInfo::PlayStatPopupSound)
        .Action("PortraitClicked", &MonsterInfo::_OnPortraitInfoClicked);
}

void MonsterInfo::OnEnable() {
    PlaySound(SFXAudioKey::UI_Generic_PopupOpen);
}

void MonsterInfo::Initialise(std::vector<std::shared_ptr<Defender>> allDefenders, std::shared_ptr<Defender> defender,
                             SelectMenu selectMenu, SelectAction selectAction,
                             std::vector<std::shared_ptr<Character>> selectedCharacters, int environment, int room) {
    m_selectAction = std::move(selectAction);
    // The page keeps weak pointers to the listed monsters, so it does not hold them alive, and
    // each use has to lock its entry again.
    m_allDefenders.assign(allDefenders.begin(), allDefenders.end());
    m_selectedCharacters.assign(selectedCharacters.begin(), selectedCharacters.end());
    m_hasSelectedList = !selectedCharacters.empty();
    m_environmentIndex = environment;
    m_roomIndex = room;
    m_selectMenu = selectMenu;
    if (!allDefenders.empty()) {
        const auto found = std::ranges::find(allDefenders, defender);
        // -1 marks a monster that is not in the list: the page still shows it, and paging then
        // enters the list from either end. The match is by shared pointer, not by identifier.
        m_index = found == allDefenders.end() ? -1 : static_cast<int>(found - allDefenders.begin());
    }
    m_damageIncreaseMin = 0;
    m_damageIncreaseMax = 0;
    m_healthIncrease = 0;
    m_levelIncrease = 0;
    Populate(defender);
    Tracking::SendButtonActionEvent(FunnelData::FunnelType::Social, Tracking::Button::AbleToAccessButton);
}

// Null is ignored, which leaves the former monster on view with its buttons and handlers.
void MonsterInfo::Populate(const std::shared_ptr<Defender>& defender) {
    if (!defender) {
        return;
    }
    // Must run before m_defender changes, since it unhooks the events of the monster that
    // m_defender still names.
    ShowDefender(defender);
    m_defender = defender;
    // Showing a monster clears its new flag, also when it was reached by paging.
    defender->ClearNewFlag();
    if (m_frameDisplay) {
        m_frameDisplay->SetDefender(defender, defender->Level(), false);
    }
    if (m_statusDisplay) {
        m_statusDisplay->SetDefender(defender);
        m_statusDisplay->UpdateMonsterStatus();
    }
    if (m_statsDisplay) {
        m_statsDisplay->SetDefender(defender, defender->ShouldBeShownAsAssigned() ? Character::DungeonOfInterest::Own
                                                                                  : Character::DungeonOfInterest::None);
    }
    if (m_skillsDisplay) {
        m_skillsDisplay->SetDefender(defender);
    }
    // Caching keeps the old maximum on view after a promotion, until RefreshHealth binds the
    // monster again.
    if (m_healthDisplay) {
        m_healthDisplay->SetDefender(defender, true);
    }
    if (m_rarityDisplay) {
        m_rarityDisplay->Populate(defender.get());
    }
    if (m_rarityTabText) {
        UIExtensions::SetLocalisedText(m_rarityTabText.Get(), Format("RARITY_{0}_ITEM", ToString(defender->Rarity())),
                                       {Vorlan::Localisation::Translate("MONSTERS")});
    }
    const bool owned = defender->IsOwned();
    UIExtensions::SetVisible(m_duplicateDisplay, owned);
    UIExtensions::SetVisible(m_previewLabel, !owned);
    // A first setting by ownership alone. RefreshAssignButton below may hide the button or relabel
    // it, so it has to come later.
    UIExtensions::SetVisible(m_assignButton, owned);
    UIExtensions::SetVisible(m_shareButton, owned && ZVKShareManager::CanShare());
    if (owned && m_duplicateDisplay) {
        m_duplicateDisplay->Initialise(defender, -1);
    }
    UIExtensions::SetVisible(m_jumpButton, owned && defender->ShouldBeShownAsAssigned());
    RefreshPromoteButton();
    RefreshAssignButton();
    RefreshNavigationButtons();
}

// Expects a non-null monster, which Populate has checked. Showing the same monster again first
// removes its handlers, so they are not added twice.
void MonsterInfo::ShowDefender(const std::shared_ptr<Defender>& defender) {
    if (const auto shown = m_defender.lock()) {
        shown->EnterVictory.RemoveAll(this);
        shown->ExitVictory.RemoveAll(this);
    }
    // Cleared before the early exits below, so that none of them leaves the former figure's
    // animator in use.
    m_selectedCharacterAnimator = nullptr;
    if (!m_monsterDisplayContainer) {
        return;
    }
    engine::Node& stage = m_monsterDisplayContainer->Content();
    // Loops over a copy, because destroying a child can change the stage's own list of children.
    for (engine::Node* child : std::vector(stage.Children())) {
        child->Destroy();
    }
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const CharacterVisualDefinition* visuals = characters ? characters->FindVisualsFromID(defender->Id()) : nullptr;
    engine::Node* original = visuals ? visuals->Template() : nullptr;
    // Without a figure the stage shows the portrait alone.
    UIExtensions::SetVisible(m_portraitStandIn, original == nullptr);
    // The victory handlers are not added on this path, as there is no figure to cheer.
    if (!original) {
        if (auto* image = m_portraitStandIn ? m_portraitStandIn->GetComponent<engine::Image>() : nullptr) {
            if (const auto looks = ManagerCollection::Get<CollectableVisualsManager>()) {
                image->SetSprite(looks->GetPortrait(defender.get()));
            }
        }
        return;
    }
    engine::Node& figure = engine::Instantiate(*original, &stage);
    figure.SetLocalPosition({0, 0, 0});
    defender->EnterVictory.Add(this, &MonsterInfo::OnDefenderEnterVictory);
    defender->ExitVictory.Add(this, &MonsterInfo::OnDefenderExitVictory);
    m_selectedCharacterAnimator = figure.GetComponentInChildren<CharacterAnimator>();
    // The offsetter sorts a figure by its depth in a room; alone on its stage the figure keeps its own order.
    for (CharacterSpriteOffsetter* offsetter :
         figure.GetComponentsInChildren<CharacterSpriteOffsetter>(engine::Search::All)) {
        offsetter->SetEnabled(false);
    }
    CollectableVisualsManager::ChangeTagSortingLayer(figure, CollectableVisualsManager::Layers::UI,
                                                     engine::SortingLayer::UI, 0);
}

void MonsterInfo::OnDefenderEnterVictory() {
    if (auto* animator = m_selectedCharacterAnimator.Get()) {
        animator->Victory(false);
    }
    // One running routine is enough: it does not end by itself and reads the current animator anew
    // each frame, so it also serves later promotions and the monsters reached by paging.
    if (!m_victoryRoutine.IsRunning() && GetNode().IsActive()) {
        m_victoryRoutine = StartRoutine(UpgradeVictoryOnce());
    }
}

engine::Routine MonsterInfo::UpgradeVictoryOnce() {
    // The monster's own victory lasts a while longer; on its page it cheers once for the promotion and then waits.
    while (true) {
        // Both tests are needed: the figure may be in another state, and a cheer still playing
        // must not be cut short.
        if (auto* animator = m_selectedCharacterAnimator.Get();
            animator && animator->IsCurrentState("Victory") && animator->IsComplete("Victory")) {
            animator->Idle();
        }
        co_await engine::NextFrame();
    }
}

// Returns the figure to idle even if the monster's victory ends before the cheer has played
// through.
void MonsterInfo::OnDefenderExitVictory() {
    if (auto* animator = m_selectedCharacterAnimator.Get()) {
        animator->Idle();
    }
}

void MonsterInfo::_OnPortraitInfoClicked() {
    auto* animator = m_selectedCharacterAnimator.Get();
    const auto defender = m_defender.lock();
    // A click during a running blow is dropped, so the attack does not restart and its sounds do
    // not pile up.
    if (!animator || !defender || animator->IsCurrentState("Attack")) {
        return;
    }
    // A poke makes the monster show off its blow, with its own voice.
    animator->Attack();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    if (const CharacterVisualDefinition* visuals =
            characters ? characters->FindVisualsFromID(defender->Id()) : nullptr) {
        PlaySound(visuals->AttackSound());
        if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
            sounds->PlayPokeSound(visuals->PokeSound());
        }
    }
}

void MonsterInfo::RefreshPromoteButton() {
    const auto defender = m_defender.lock();
    if (!defender) {
        return;
    }
    // Each rule sets both notes, so that a note shown for one monster does not stay when the arrows page on to a
    // monster for which its rule no longer holds.
    const bool canLevel = defender->IsOwned() && defender->CanLevelUp();
    // Ready to level but busy: the promote button stays visible and disabled, with a note of its
    // own. This case must come before the plain canLevel test, which would enable the button.
    if (defender->IsBusy() && canLevel) {
        UIExtensions::Hide(m_maxButton);
        UIExtensions::Show(m_promoteButton);
        if (m_promoteButton) {
            m_promoteButton->SetState(ButtonStates::Disabled);
        }
        UIExtensions::Show(m_levelUpNA);
        UIExtensions::Hide(m_needMoreDuplicates);
        return;
    }
    UIExtensions::Hide(m_levelUpNA);
    if (canLevel) {
        UIExtensions::Hide(m_maxButton);
        UIExtensions::Show(m_promoteButton);
        if (m_promoteButton) {
            m_promoteButton->SetState(ButtonStates::CTA);
        }
        UIExtensions::Hide(m_needMoreDuplicates);
        return;
    }
    UIExtensions::Hide(m_promoteButton);
    // An owned monster below its maximum that cannot level gets the note about duplicates, and one
    // at its maximum gets the max button instead. A monster that is not owned and is below its
    // maximum gets neither.
    UIExtensions::SetVisible(m_maxButton, defender->IsLevelMaxed());
    UIExtensions::SetVisible(m_needMoreDuplicates, defender->IsOwned() && !defender->IsLevelMaxed());
}

void MonsterInfo::RefreshAssignButton() {
    const auto defender = m_defender.lock();
    if (!defender || !m_assignButton) {
        return;
    }
    // Without a callback a press would do nothing, as _SelectPressed returns early, so the button
    // is hidden.
    if (!m_selectAction) {
        UIExtensions::Hide(m_assignButton);
        return;
    }
    switch (m_selectMenu) {
    case SelectMenu::DefensePicker: {
        // A busy monster, or a room that raiders have already reached, rules out a change of the
        // defence.
        if (defender->IsBusy() || HasBeenVisitedByRaidersInCurrentRaid()) {
            UIExtensions::Hide(m_assignButton);
            return;
        }
        UIExtensions::Show(m_assignButton);
        if (defender->ShouldBeShownAsAssigned()) {
            // Both indices must match. For a monster in environment 1, room 2, the page opened for
            // that room offers to unassign it; opened for room 3, it offers to reassign it.
            const bool here = defender->GetActiveEnvironmentIndex() == m_environmentIndex &&
                              defender->GetActiveRoomIndex() == m_roomIndex;
            m_assignButton->SetLocalisedText(here ? LocalisationStrings::Unassign() : LocalisationStrings::Reassign());
            m_assignButton->SetState(ButtonStates::Normal);
        } else {
            m_assignButton->SetLocalisedText(LocalisationStrings::Assign());
            m_assignButton->SetState(ButtonStates::CTA);
        }
        return;
    }
    case SelectMenu::RaidSelect: {
        UIExtensions::Show(m_assignButton);
        // Tested before the size limit, so that with five picked a chosen monster can still be
        // removed while the others read as full. With four picked, one more can be chosen. An
        // expired entry locks to null and matches no monster, yet it still counts towards the
        // five.
        const bool picked = std::ranges::any_of(m_selectedCharacters, [&](const std::weak_ptr<Character>& character) {
            return character.lock().get() == defender.get();
        });
        if (picked) {
            m_assignButton->SetLocalisedText(LocalisationStrings::Remove());
            m_assignButton->SetState(ButtonStates::Normal);
        } else if (m_selectedCharacters.size() > 4) {
            m_assignButton->SetLocalisedText(LocalisationStrings::PvpFull());
            m_assignButton->SetState(ButtonStates::Disabled);
        } else {
            m_assignButton->SetLocalisedText(LocalisationStrings::Choose());
            m_assignButton->SetState(ButtonStates::CTA);
        }
        return;
    }
    // Other menus keep the visibility that Populate set from ownership.
    default: return;
    }
}

bool MonsterInfo::HasBeenVisitedByRaidersInCurrentRaid() const {
    // Raids count only while the player is in their own dungeon; anywhere else the answer is no.
    if (!EnvironmentManager::IsInOwnDungeon()) {
        return false;
    }
    const auto raids = ManagerCollection::Get<RaidManager>();
    const Raid* raid = raids ? raids->GetRaidInEnvironment(m_environmentIndex) : nullptr;
    // The furthest room reached counts as visited. With room 3 reached, rooms 0 to 3 give true and
    // room 4 gives false.
    return RaidManager::IsActive(raid) && raid->RoomIndexReached() >= m_roomIndex;
}

void MonsterInfo::RefreshNavigationButtons() {
    // With a single entry the arrows would lead back to the same monster.
    const bool paging = m_allDefenders.size() > 1;
    UIExtensions::SetVisible(m_leftArrow, paging);
    UIExtensions::SetVisible(m_rightArrow, paging);
}

void MonsterInfo::Page(int step) {
    const int count = static_cast<int>(m_allDefenders.size());
    if (count == 0) {
        return;
    }
    // Wraps at both ends. The inner sum is needed because % keeps the sign of a negative left side
    // in C++: with 5 entries, a step of -1 from 0 gives -1, then 4, and a step of 1 from 4 gives
    // 0. From -1, a step of 0 gives 4.
    m_index = ((m_index + step) % count + count) % count;
    // Stops the voice of the monster being left, which a click on its portrait may have started.
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->StopAllPokeSounds();
    }
    // The gains belong to the monster being left; kept, they would be added to the next one's
    // first promotion.
    m_damageIncreaseMin = 0;
    m_damageIncreaseMax = 0;
    m_healthIncrease = 0;
    m_levelIncrease = 0;
    // If the entry has expired, lock gives null and Populate leaves the former monster on view,
    // although the index has moved on.
    Populate(m_allDefenders[static_cast<std::size_t>(m_index)].lock());
    if (m_levelUpAnimator) {
        m_levelUpAnimator->Play("InfoPopupPrevNext", 0, 0);
    }
}

void MonsterInfo::_OnLeftNavigation() {
    // From -1, the first step left lands on the last entry.
    Page(m_index < 0 ? 0 : -1);
}

void MonsterInfo::_OnRightNavigation() {
    // From -1 this lands on the first entry.
    Page(1);
}

// Promotes the monster and announces the gains. The frame, stats and skills are not redrawn here;
// they change when their Refresh actions run.
void MonsterInfo::OnLevelupClicked() {
    const auto defender = m_defender.lock();
    // Repeats the conditions of the enabled promote button, so a click that arrives after they
    // have changed does nothing.
    if (!defender || !defender->IsOwned() || !defender->CanLevelUp() || defender->IsBusy()) {
        return;
    }
    // The old values have to be read before LevelUp, as the gains are the differences between the
    // two readings.
    const int oldMin = defender->DetermineMinDamage();
    const int oldMax = defender->DetermineMaxDamage();
    const int oldHealth = defender->MaxHealth();
    defender->LevelUp();
    const int newMin = defender->DetermineMinDamage();
    const int newMax = defender->DetermineMaxDamage();
    const int newHealth = defender->MaxHealth();
    // The new level may be the last one or need more duplicates, so the button is judged again
    // before another click.
    RefreshPromoteButton();
    if (m_duplicateDisplay) {
        m_duplicateDisplay->Initialise(defender, -1);
    }
    // Gains add up over promotions that follow each other before the Refresh actions clear them.
    // If health goes from 100 to 120 and then to 145, the text reads "+20" and then "+45", and the
    // level text "+1" and then "+2".
    m_damageIncreaseMin += newMin - oldMin;
    m_damageIncreaseMax += newMax - oldMax;
    m_healthIncrease += newHealth - oldHealth;
    m_levelIncrease += 1;
    UIExtensions::SetText(m_levelIncreaseText.Get(), "+{0}", {NumberFormatter::ToStringStandard(m_levelIncrease)});
    if (m_damageIncreaseMax - m_damageIncreaseMin >= 1) {
        UIExtensions::SetText(m_damageIncreaseText.Get(), "+{0}-{1}",
                              {NumberFormatter::ToStringStandard(m_damageIncreaseMin),
                               NumberFormatter::ToStringStandard(m_damageIncreaseMax)});
    } else {
        UIExtensions::SetText(m_damageIncreaseText.Get(), "");
    }
    // A promotion without a gain in health blanks the text, so that an earlier number does not
    // stay.
    if (m_healthIncrease >= 1) {
        UIExtensions::SetText(m_healthIncreaseText.Get(), "+{0}",
                              {NumberFormatter::ToStringStandard(m_healthIncrease)});
    } else {
        UIExtensions::SetText(m_healthIncreaseText.Get(), "");
    }
    PlaySound(SFXAudioKey::UI_Button_MonsterUpgrade);
    // Victory is asked of the monster, not of the figure, which follows through the EnterVictory
    // handler.
    defender->Victory();
    if (m_levelUpAnimator) {
        m_levelUpAnimator->SetTrigger("LevelUp");
    }
}

void MonsterInfo::RefreshLevel() {
    if (const auto defender = m_defender.lock(); defender && m_frameDisplay) {
        m_frameDisplay->SetDefender(defender, defender->Level(), false);
    }
}

void MonsterInfo::RefreshHealth() {
    PlayStatPopupSound();
    // Binding again with caching on takes the raised maximum into the cache, and that is what
    // reveals it on the bar.
    if (const auto defender = m_defender.lock(); defender && m_healthDisplay) {
        m_healthDisplay->SetDefender(defender, true);
    }
    // The level total is cleared here together with health, not in RefreshLevel, so the next
    // promotion counts from "+1" again.
    m_healthIncrease = 0;
    m_levelIncrease = 0;
}

void MonsterInfo::RefreshAttackDamage() {
    PlayStatPopupSound();
    if (m_statsDisplay) {
        m_statsDisplay->RefreshAttackDamage();
    }
    // The damage is now on view, so the next promotion sums its gain from 0.
    m_damageIncreaseMin = 0;
    m_damageIncreaseMax = 0;
}

void MonsterInfo::RefreshSpell1() {
    PlayStatPopupSound();
    if (m_skillsDisplay) {
        m_skillsDisplay->RefreshSpell1();
    }
}

void MonsterInfo::RefreshSpell2() {
    // A monster without a second spell gets no sound either, as there is nothing to reveal.
    if (m_skillsDisplay && m_skillsDisplay->HasSpell2()) {
        PlayStatPopupSound();
        m_skillsDisplay->RefreshSpell2();
    }
}

void MonsterInfo::PlayStatPopupSound() {
    PlaySound(SFXAudioKey::Generic_CollectionPopupText);
}

void MonsterInfo::_SelectPressed() {
    const auto defender = m_defender.lock();
    if (!defender || !m_selectAction) {
        return;
    }
    // The callback runs while the page is still open, and closing comes after it. The local shared
    // pointer keeps the monster alive through both.
    m_selectAction(defender);
    if (m_parentPopup) {
        m_parentPopup->Close();
    }
}

void MonsterInfo::_Share() {
    const auto defender = m_defender.lock();
    if (!defender) {
        return;
    }
    // Without a figure or its animator the default pose is sent, so sharing also works for a
    // monster shown by its portrait.
    engine::AnimatorStateInfo pose;
    if (const CharacterAnimator* figure = m_selectedCharacterAnimator.Get(); figure && figure->Animator()) {
        pose = figure->Animator()->CurrentState(0);
    }
    if (const auto shares = ManagerCollection::Get<ZVKShareManager>()) {
        shares->ShareCharacter(defender, pose.id, pose.normalisedTime);
    }
}

void MonsterInfo::OnJumpToClicked() {
    const auto defender = m_defender.lock();
    // A negative environment or room index gives no place to jump to.
    if (!defender || defender->GetActiveEnvironmentIndex() < 0 || defender->GetActiveRoomIndex() < 0) {
        return;
    }
    if (const auto environment = EnvironmentManager::Instance()) {
        // The environment has to change first, since the room index counts within the monster's
        // own environment.
        environment->ChangeEnvironment(defender->GetActiveEnvironmentIndex(), false);
        environment->JumpToRoom(defender->GetActiveRoomIndex());
    }
    // The monster management screen is closed as well, so that it does not cover the room.
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ClosePopupOrSection(PopupType::MonsterManagement);
    }
}

void MonsterInfo::OnPopupClosed() {
    // The monster can outlive the page, and its events would then still call into it. If the lock
    // fails, the monster is gone and its events with it.
    if (const auto shown = m_defender.lock()) {
        shown->EnterVictory.RemoveAll(this);
        shown->ExitVictory.RemoveAll(this);
    }
}

} // namespace vusk::game
