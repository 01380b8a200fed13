#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/collectables/views/SelectMenu.h"

#include <functional>
#include <memory>
#include <vector>

namespace vusk::engine {
class Animator;
class Slider;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Popup;
class SkillDescriptionBox;
class Trap;
class TrapFrameDisplay;
class TrapHealthDisplay;
class TrapRarityImage;
class TrapStatsDisplay;
class TrapStatus;
class ZVKButton;

/// The trap page of the collectable info popup: the trap's figure, name, level, charges, numbers, what its spell does
/// and its duplicates, with the level-up, assign and refill actions and arrows through a list of traps. A tap on the
/// figure makes it fire. Every widget is optional.
///
/// A level-up shows its gains at once as "+n" and reveals the new numbers in steps that the level-up animation calls
/// (RefreshLevel, RefreshHealth, RefreshMaxCharges, RefreshTriggerSpeed, RefreshSkill); gains add up over several
/// level-ups until revealed. The note that a level-up is not available now shows only while a raid stands in the
/// trap's room, and goes as soon as that no longer holds.
///
/// It keeps the traps it was given (their owner keeps them alive as well) and listens to the shown one. An assignment
/// closes the popup named as its parent, or else the popup that holds it.
class TrapInfo : public engine::Component {
public:
    static void Describe(engine::Type<TrapInfo>& type);

    void Initialise(std::vector<std::shared_ptr<Trap>> allTraps, std::shared_ptr<Trap> trap, SelectMenu selectMenu,
                    std::function<void(const std::shared_ptr<Trap>&)> selectAction, int environment, int room);
    void Populate(std::shared_ptr<Trap> trap);
    void ShowTrap(const std::shared_ptr<Trap>& trap);
    /// Whether a raid has reached the room the panel was opened for, in the player's own dungeon.
    bool HasBeenVisitedByRaidersInCurrentRaid() const;
    void RefreshPromoteButton();
    void RefreshAssignButton();
    void RefreshNavigationButtons();
    /// Redraws once the layout has settled, a frame after opening.
    engine::Routine RefreshAfterFrame();

    void OnLevelupClicked();
    void RefreshLevel();
    void RefreshHealth();
    void RefreshMaxCharges();
    void RefreshTriggerSpeed();
    void RefreshSkill();
    void PlayStatPopupSound();

    void SelectPressed();
    /// Shares a picture of the trap in the pose its figure holds now.
    void Share();
    void OnLeftNavigation();
    void OnRightNavigation();
    /// The player tapped the figure.
    void OnPortraitInfoClicked();
    void OnTrapAttack();
    void OnPopupClosed();

    const std::shared_ptr<Trap>& ShownTrap() const { return m_trap; }
    int LevelIncrease() const { return m_levelIncrease; }
    float AttackSpeedIncrease() const { return m_attackSpeedIncrease; }
    int ChargesIncrease() const { return m_chargesIncrease; }

protected:
    void OnUpdate() override;

private:
    void RefreshDuplicates();
    void Navigate(int step);

    std::shared_ptr<Trap> m_trap;
    int m_environmentIndex = -1;
    int m_roomIndex = -1;
    SelectMenu m_selectMenu = SelectMenu::MonsterCollection;
    int m_index = -1;
    std::vector<std::shared_ptr<Trap>> m_allTraps;
    std::function<void(const std::shared_ptr<Trap>&)> m_selectAction;
    engine::Ref<Popup> m_parentPopup;
    engine::Ref<engine::Node> m_trapDisplayContainer;
    engine::Ref<TrapFrameDisplay> m_frameDisplay;
    engine::Ref<TrapStatus> m_statusDisplay;
    engine::Ref<engine::Node> m_duplicateDisplay;
    engine::Ref<engine::Slider> m_duplicateBar;
    engine::Ref<Vorlan::SmartText> m_duplicateCount;
    engine::Ref<TrapStatsDisplay> m_statsDisplay;
    engine::Ref<SkillDescriptionBox> m_skillsDisplay;
    engine::Ref<TrapHealthDisplay> m_healthDisplay;
    engine::Ref<TrapRarityImage> m_trapRarity;
    engine::Ref<engine::Animator> m_levelUpAnimator;
    engine::Ref<ZVKButton> m_promoteButton;
    engine::Ref<ZVKButton> m_assignButton;
    engine::Ref<ZVKButton> m_shareButton;
    engine::Ref<engine::Node> m_maxButton;
    engine::Ref<engine::Node> m_previewLabel;
    engine::Ref<engine::Node> m_needMoreDuplicates;
    engine::Ref<engine::Node> m_levelUpNA;
    engine::Ref<engine::Node> m_leftArrow;
    engine::Ref<engine::Node> m_rightArrow;
    engine::Ref<Vorlan::SmartText> m_rarityTabText;
    engine::Ref<Vorlan::SmartText> m_healthIncreaseText;
    engine::Ref<Vorlan::SmartText> m_maxChargesIncreaseText;
    engine::Ref<Vorlan::SmartText> m_attackSpeedIncreaseText;
    engine::Ref<Vorlan::SmartText> m_levelIncreaseText;
    engine::Ref<engine::Node> m_shownFigure;
    int m_levelIncrease = 0;
    float m_attackSpeedIncrease = 0;
    int m_chargesIncrease = 0;
    int m_maxChargesIncrease = 0;
    bool m_wasBusy = false;
};

} // namespace vusk::game
