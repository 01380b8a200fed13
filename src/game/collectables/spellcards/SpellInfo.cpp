/*
 * Shows one card at a time and keeps it in m_spell, which the refresh methods and button handlers
 * read. Initialise stores the list, the menu and the choose action before it calls Populate, and
 * the arrows call Populate again with a neighbour from that list. Populate fills the widgets,
 * mostly through the smaller refresh methods. A level-up changes the card at once but leaves the
 * face and the skill text to RefreshLevel and RefreshSkill, which the animation calls when it is
 * ready for them.
 */
#include "game/collectables/spellcards/SpellInfo.h"

#include "engine/animation/Animator.h"
#include "game/analytics/Tracking.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/monsters/SkillDescriptionBox.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/views/SpellCardFrameDisplay.h"
#include "game/collectables/views/CollectableDuplicateDisplay.h"
#include "game/social/ZVKShareManager.h"
#include "game/ui/Popup.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::Localisation;

void SpellInfo::Describe(engine::Type<SpellInfo>& type) {
    using V = SpellInfo;
    // The strings are the names that content refers to, so they stay as they are when a member is
    // renamed. RefreshLevel, RefreshSkill and PlayStatPopupSound are actions so that the level-up
    // animation can call them.
    type.Field("parentPopup", &V::m_parentPopup)
        .Field("frameDisplay", &V::m_frameDisplay)
        .Field("duplicateDisplay", &V::m_duplicateDisplay)
        .Field("skillsDisplay", &V::m_skillsDisplay)
        .Field("levelUpAnimator", &V::m_levelUpAnimator)
        .Field("promoteButton", &V::m_promoteButton)
        .Field("assignButton", &V::m_assignButton)
        .Field("maxButton", &V::m_maxButton)
        .Field("shareButton", &V::m_shareButton)
        .Field("previewLabel", &V::m_previewLabel)
        .Field("rarityTabText", &V::m_rarityTabText)
        .Field("leftArrow", &V::m_leftArrow)
        .Field("rightArrow", &V::m_rightArrow)
        .Field("levelUpIncreasedText", &V::m_levelUpIncreasedText)
        .Action("OnLevelupClicked", &V::OnLevelupClicked)
        .Action("SelectPressed", &V::SelectPressed)
        .Action("Share", &V::Share)
        .Action("OnLeftNavigation", &V::OnLeftNavigation)
        .Action("OnRightNavigation", &V::OnRightNavigation)
        .Action("RefreshLevel", &V::RefreshLevel)
        .Action("RefreshSkill", &V::RefreshSkill)
        .Action("PlayStatPopupSound", &V::PlayStatPopupSound);
}

void SpellInfo::OnEnable() {
    PlaySound(SFXAudioKey::UI_Generic_PopupOpen);
}

void SpellInfo::Initialise(std::vector<std::shared_ptr<SpellCard>> allSpells, std::shared_ptr<SpellCard> spell,
                           SelectMenu selectMenu, std::function<void(const std::shared_ptr<SpellCard>&)> selectAction,
                           std::vector<std::shared_ptr<SpellCard>> selectedSpells) {
    m_allSpells = std::move(allSpells);
    m_selectMenu = selectMenu;
    m_selectAction = std::move(selectAction);
    m_selectedSpells = std::move(selectedSpells);
    const auto found = std::ranges::find(m_allSpells, spell);
    // -1 marks a card that is not in the list. The left arrow then stays hidden, and with two or
    // more cards the right arrow leads to index 0.
    m_index = found == m_allSpells.end() ? -1 : static_cast<int>(found - m_allSpells.begin());
    m_levelIncreased = 0;
    Populate(std::move(spell));
    Tracking::SendButtonActionEvent(FunnelData::FunnelType::Social, Tracking::Button::AbleToAccessButton);
}

void SpellInfo::Populate(std::shared_ptr<SpellCard> spell) {
    // A null card is stored too, so the handlers that test m_spell do nothing; the widgets keep
    // what they showed.
    m_spell = std::move(spell);
    if (!m_spell) {
        return;
    }
    SpellCard& card = *m_spell;
    card.ClearNewFlag();
    if (m_frameDisplay) {
        m_frameDisplay->SetSpellCard(m_spell, card.Level(), false);
    }
    RefreshSkill();
    if (m_rarityTabText) {
        UIExtensions::SetText(m_rarityTabText.Get(),
                              Localisation::TranslateWithParameter(LocalisationStrings::GetRarityItem(card.Rarity()),
                                                                   {Localisation::Translate("SPELL")}));
    }
    UIExtensions::SetVisible(m_duplicateDisplay, card.IsOwned());
    UIExtensions::SetVisible(m_previewLabel, !card.IsOwned());
    if (card.IsOwned()) {
        RefreshDuplicates();
    }
    UIExtensions::SetVisible(m_shareButton, card.IsOwned() && ZVKShareManager::CanShare());
    RefreshPromoteButton();
    RefreshAssignButton();
    RefreshNavigationButtons();
}

void SpellInfo::RefreshDuplicates() {
    if (m_spell) {
        if (m_duplicateDisplay) {
            m_duplicateDisplay->Initialise(m_spell, -1);
        }
    }
}

// Shows at most one of the two widgets: the promote button when the card can level, the max widget
// when it is at its highest level, and neither when it is below that level but cannot level yet.
void SpellInfo::RefreshPromoteButton() {
    if (!m_spell) {
        return;
    }
    if (m_spell->CanLevelUp()) {
        UIExtensions::Hide(m_maxButton);
        UIExtensions::Show(m_promoteButton);
        if (m_promoteButton) {
            m_promoteButton->SetState(ButtonStates::CTA);
        }
        return;
    }
    UIExtensions::Hide(m_promoteButton);
    UIExtensions::SetVisible(m_maxButton, m_spell->IsLevelMaxed());
}

void SpellInfo::RefreshAssignButton() {
    UIExtensions::SetVisible(m_assignButton, static_cast<bool>(m_selectAction));
    if (!m_assignButton || !m_selectAction || m_selectMenu != SelectMenu::RaidSelect) {
        return;
    }
    // Asked before the limit, so that a chosen card can still be taken out of a full raid. With
    // three cards chosen, one of them gives Remove and any other card gives the disabled full
    // text; with two chosen, another card gives Choose. Cards are compared by pointer, not by
    // identifier.
    if (std::ranges::find(m_selectedSpells, m_spell) != m_selectedSpells.end()) {
        m_assignButton->SetLocalisedText(LocalisationStrings::Remove());
        m_assignButton->SetState(ButtonStates::Normal);
    } else if (static_cast<int>(m_selectedSpells.size()) >= MAX_RAID_CARDS) {
        m_assignButton->SetLocalisedText(LocalisationStrings::PvpFull());
        m_assignButton->SetState(ButtonStates::Disabled);
    } else {
        m_assignButton->SetLocalisedText(LocalisationStrings::Choose());
        m_assignButton->SetState(ButtonStates::CTA);
    }
}

void SpellInfo::RefreshNavigationButtons() {
    // With five cards, index 0 shows only the right arrow, index 4 only the left, and those
    // between show both.
    const bool browse = m_allSpells.size() > 1;
    UIExtensions::SetVisible(m_leftArrow, browse && m_index > 0);
    UIExtensions::SetVisible(m_rightArrow, browse && m_index < static_cast<int>(m_allSpells.size()) - 1);
}

void SpellInfo::OnLevelupClicked() {
    if (!m_spell || !m_spell->CanLevelUp()) {
        return;
    }
    m_spell->LevelUp();
    // Counts the level-ups since the last reveal, so two presses before RefreshLevel runs show
    // "+1" and then "+2".
    ++m_levelIncreased;
    UIExtensions::SetText(m_levelUpIncreasedText.Get(), "+" + NumberFormatter::ToStringStandard(m_levelIncreased));
    RefreshPromoteButton();
    PlaySound(SFXAudioKey::UI_Button_MonsterUpgrade);
    // Without an animator that has this trigger, nothing would call the two refresh methods, so
    // they run here; RefreshLevel then clears the count within the same press.
    if (m_levelUpAnimator && m_levelUpAnimator->HasParameter("LevelUp")) {
        m_levelUpAnimator->SetTrigger("LevelUp");
    } else {
        RefreshLevel();
        RefreshSkill();
    }
}

void SpellInfo::RefreshLevel() {
    if (!m_spell) {
        return;
    }
    if (m_frameDisplay) {
        m_frameDisplay->SetSpellCard(m_spell, m_spell->Level(), false);
    }
    RefreshDuplicates();
    m_levelIncreased = 0;
    UIExtensions::SetText(m_levelUpIncreasedText.Get(), "");
}

void SpellInfo::RefreshSkill() {
    if (m_spell && m_skillsDisplay) {
        m_skillsDisplay->SetSpellSkill(*m_spell);
    }
}

void SpellInfo::PlayStatPopupSound() {
    PlaySound(SFXAudioKey::Generic_CollectionPopupText);
}

void SpellInfo::SelectPressed() {
    if (!m_spell || !m_selectAction) {
        return;
    }
    m_selectAction(m_spell);
    // The choose action has already run when the popup closes. A popup set in content is
    // preferred, and the search through the parent nodes is the fallback.
    if (Popup* popup = m_parentPopup ? m_parentPopup.Get() : GetNode().GetComponentInParent<Popup>()) {
        popup->Close();
    }
}

void SpellInfo::Share() {
    if (m_spell) {
        if (const auto shares = ManagerCollection::Get<ZVKShareManager>()) {
            shares->ShareSpellCard(m_spell);
        }
    }
}

void SpellInfo::OnLeftNavigation() {
    if (m_allSpells.empty()) {
        return;
    }
    m_index = std::max(m_index - 1, 0);
    Populate(m_allSpells[m_index]);
}

void SpellInfo::OnRightNavigation() {
    if (m_allSpells.empty()) {
        return;
    }
    // Stops at the last card instead of wrapping: with three cards, index 2 stays 2, and -1 moves
    // to 0. An empty list has returned above, since the bound here would be -1.
    m_index = std::min(m_index + 1, static_cast<int>(m_allSpells.size()) - 1);
    Populate(m_allSpells[m_index]);
}

} // namespace vusk::game
