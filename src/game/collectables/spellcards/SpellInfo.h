#pragma once

#include "engine/scene/Component.h"
#include "game/collectables/views/SelectMenu.h"

#include <functional>
#include <memory>
#include <vector>

namespace vusk::engine {
class Animator;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Popup;
class CollectableDuplicateDisplay;
class SkillDescriptionBox;
class SpellCard;
class SpellCardFrameDisplay;
class ZVKButton;

/// The spell card page of the collectable info popup: one card in full, with what its spell does at its level and
/// its copies towards the next, the level-up, choose and share actions, and arrows through a list of cards. Showing a
/// card clears its new mark. Every widget is optional.
///
/// A level-up shows "+n" at once; the level-up animation then reveals the new face (RefreshLevel), the new numbers of
/// the spell (RefreshSkill) and plays the sound of new numbers (PlayStatPopupSound). Without that animation the
/// reveal happens at once.
class SpellInfo final : public engine::Component {
public:
    /// At most this many cards go with a raid.
    static constexpr int MAX_RAID_CARDS = 3;

    static void Describe(engine::Type<SpellInfo>& type);

    void Initialise(std::vector<std::shared_ptr<SpellCard>> allSpells, std::shared_ptr<SpellCard> spell,
                    SelectMenu selectMenu, std::function<void(const std::shared_ptr<SpellCard>&)> selectAction,
                    std::vector<std::shared_ptr<SpellCard>> selectedSpells);
    void Populate(std::shared_ptr<SpellCard> spell);
    void RefreshPromoteButton();
    void RefreshAssignButton();
    void RefreshNavigationButtons();

    void OnLevelupClicked();
    void SelectPressed();
    void Share();
    void OnLeftNavigation();
    void OnRightNavigation();
    void RefreshLevel();
    void RefreshSkill();
    void PlayStatPopupSound();

    const std::shared_ptr<SpellCard>& ShownCard() const { return m_spell; }
    int LevelIncrease() const { return m_levelIncreased; }

private:
    void OnEnable() override;
    void RefreshDuplicates();

    std::shared_ptr<SpellCard> m_spell;
    SelectMenu m_selectMenu = SelectMenu::MonsterCollection;
    std::vector<std::shared_ptr<SpellCard>> m_allSpells;
    std::vector<std::shared_ptr<SpellCard>> m_selectedSpells;
    std::function<void(const std::shared_ptr<SpellCard>&)> m_selectAction;
    int m_index = -1;
    engine::Ref<Popup> m_parentPopup;
    engine::Ref<SpellCardFrameDisplay> m_frameDisplay;
    engine::Ref<CollectableDuplicateDisplay> m_duplicateDisplay;
    engine::Ref<SkillDescriptionBox> m_skillsDisplay;
    engine::Ref<engine::Animator> m_levelUpAnimator;
    engine::Ref<ZVKButton> m_promoteButton;
    engine::Ref<ZVKButton> m_assignButton;
    engine::Ref<engine::Node> m_maxButton;
    engine::Ref<ZVKButton> m_shareButton;
    engine::Ref<engine::Node> m_previewLabel;
    engine::Ref<Vorlan::SmartText> m_rarityTabText;
    engine::Ref<engine::Node> m_leftArrow;
    engine::Ref<engine::Node> m_rightArrow;
    engine::Ref<Vorlan::SmartText> m_levelUpIncreasedText;
    int m_levelIncreased = 0;
};

} // namespace vusk::game
