#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/collectables/views/SelectMenu.h"

#include <functional>
#include <memory>
#include <vector>

namespace vusk::engine {
class Animator;
class StageView;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Character;
class CharacterAnimator;
class CollectableDuplicateDisplay;
class CollectableFramePopulator;
class CollectableInfoPopup;
class Defender;
class MonsterFrameDisplay;
class MonsterHealthDisplay;
class MonsterSkillsDisplay;
class MonsterStatsDisplay;
class MonsterStatus;
class ZVKButton;

/// The monster page of the collectable info popup: one monster large, with its frame, rarity, duplicates, status,
/// health and revival, numbers and skills, and the actions of the screen that opened it: promote with duplicates,
/// assign or pick it, jump to its room, and page through a list.
///
/// A level-up is revealed step by step by the panel's animation, which calls RefreshLevel and the others; until
/// then the frame, health and numbers show the old values and the gains read "+1". The panel saves nothing itself:
/// the monster queues its own save. It keeps its monsters weakly.
class MonsterInfo final : public engine::Component {
public:
    using SelectAction = std::function<void(const std::shared_ptr<Defender>&)>;

    static void Describe(engine::Type<MonsterInfo>& type);

    void Initialise(std::vector<std::shared_ptr<Defender>> allDefenders, std::shared_ptr<Defender> defender,
                    SelectMenu selectMenu, SelectAction selectAction,
                    std::vector<std::shared_ptr<Character>> selectedCharacters, int environment, int room);

    void OnLevelupClicked();
    void _SelectPressed();
    /// Shares a picture of the monster in the pose it holds now.
    void _Share();
    void OnJumpToClicked();
    void _OnLeftNavigation();
    void _OnRightNavigation();
    /// A tap on the figure: it shows off its attack, unless it is attacking already.
    void _OnPortraitInfoClicked();

    // Called by the level-up animation, to reveal the new values one by one.
    void RefreshLevel();
    void RefreshHealth();
    void RefreshAttackDamage();
    void RefreshSpell1();
    void RefreshSpell2();
    void PlayStatPopupSound();

    void OnPopupClosed();

    std::shared_ptr<Defender> Shown() const { return m_defender.lock(); }
    int Index() const { return m_index; }

private:
    void OnEnable() override;
    void Populate(const std::shared_ptr<Defender>& defender);
    /// Puts the monster's figure on the stage, and follows its victory pose.
    void ShowDefender(const std::shared_ptr<Defender>& defender);
    void OnDefenderEnterVictory();
    void OnDefenderExitVictory();
    /// While the panel is shown: a figure that has cheered once goes back to its idle pose.
    engine::Routine UpgradeVictoryOnce();
    void RefreshPromoteButton();
    void RefreshAssignButton();
    void RefreshNavigationButtons();
    bool HasBeenVisitedByRaidersInCurrentRaid() const;
    void Page(int step);

    std::weak_ptr<Defender> m_defender;
    std::vector<std::weak_ptr<Defender>> m_allDefenders;
    std::vector<std::weak_ptr<Character>> m_selectedCharacters;
    bool m_hasSelectedList = false;
    int m_environmentIndex = -1;
    int m_roomIndex = -1;
    SelectMenu m_selectMenu = SelectMenu::MonsterCollection;
    int m_index = -1;
    SelectAction m_selectAction;

    engine::Ref<CollectableInfoPopup> m_parentPopup;
    engine::Ref<MonsterFrameDisplay> m_frameDisplay;
    engine::Ref<CollectableDuplicateDisplay> m_duplicateDisplay;
    engine::Ref<CollectableFramePopulator> m_rarityDisplay;
    engine::Ref<MonsterStatus> m_statusDisplay;
    engine::Ref<MonsterSkillsDisplay> m_skillsDisplay;
    engine::Ref<MonsterStatsDisplay> m_statsDisplay;
    engine::Ref<MonsterHealthDisplay> m_healthDisplay;
    engine::Ref<engine::Animator> m_levelUpAnimator;
    engine::Ref<ZVKButton> m_promoteButton;
    engine::Ref<engine::Node> m_maxButton;
    engine::Ref<ZVKButton> m_assignButton;
    engine::Ref<ZVKButton> m_shareButton;
    engine::Ref<ZVKButton> m_jumpButton;
    engine::Ref<Vorlan::SmartText> m_rarityTabText;
    engine::Ref<engine::Node> m_needMoreDuplicates;
    engine::Ref<engine::Node> m_levelUpNA;
    engine::Ref<engine::Node> m_previewLabel;
    engine::Ref<Vorlan::SmartText> m_damageIncreaseText;
    engine::Ref<Vorlan::SmartText> m_healthIncreaseText;
    engine::Ref<Vorlan::SmartText> m_levelIncreaseText;
    engine::Ref<engine::Node> m_leftArrow;
    engine::Ref<engine::Node> m_rightArrow;
    /// The figure stands on a stage of its own: the popup's canvas cannot draw it.
    engine::Ref<engine::StageView> m_monsterDisplayContainer;
    /// Shown in place of a figure for a monster that has none.
    engine::Ref<engine::Node> m_portraitStandIn;
    engine::Ref<CharacterAnimator> m_selectedCharacterAnimator;
    engine::RoutineHandle m_victoryRoutine;

    int m_damageIncreaseMin = 0;
    int m_damageIncreaseMax = 0;
    int m_healthIncrease = 0;
    int m_levelIncrease = 0;
};

} // namespace vusk::game
