/*
 * Draws a spell card's face and decides when drawing again is worthwhile. SetSpellCard settles the
 * card and the level to show, then RefreshDisplay writes both into the widgets;
 * DisplayUnknownSpellCard writes the unrevealed look instead. ShowSpellCardWithCount picks between
 * the two for widgets that also carry a count and a badge.
 */
#include "game/collectables/spellcards/views/SpellCardFrameDisplay.h"

#include "engine/canvas/Image.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/traps/views/TrapRarityImage.h"
#include "game/collectables/views/CollectableDuplicateDisplay.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void SpellCardFrameDisplay::Describe(engine::Type<SpellCardFrameDisplay>& type) {
    using V = SpellCardFrameDisplay;
    type.Field("name", &V::m_name)
        .Field("description", &V::m_description)
        .Field("level", &V::m_level)
        .Field("levelLabel", &V::m_levelLabel)
        .Field("portrait", &V::m_portrait)
        .Field("useBigPortrait", &V::m_useBigPortrait)
        .Field("unknownPortrait", &V::m_unknownPortrait)
        .Field("rarity", &V::m_rarity);
}

// Skips the redraw only when the card, its own level and the shown level all agree. For a level 3
// card on a new face, -1 stores 3 and draws, and a second such call returns early. Asking for 4
// then stores 4, and a later -1 finds 4 against 3 and goes back to 3.
void SpellCardFrameDisplay::SetSpellCard(std::shared_ptr<SpellCard> card, int levelDisplay, bool isLevelUp) {
    const int cardLevel = card ? card->Level() : 1;
    if (levelDisplay != -1 && levelDisplay != m_lastKnownLevel) {
        m_lastKnownLevel = levelDisplay;
    } else if (m_lastKnownLevel != cardLevel) {
        m_lastKnownLevel = levelDisplay != -1 ? levelDisplay : cardLevel;
    } else if (card == m_spellCard && !m_isUnknown) {
        return;
    }
    m_spellCard = std::move(card);
    // The card and level are already stored here, so a level-up can play over the old face until
    // RefreshDisplay is called.
    if (!isLevelUp) {
        RefreshDisplay();
    }
}

void SpellCardFrameDisplay::RefreshDisplay() {
    // Without a card the widgets keep what they last showed; clearing them is not done here.
    if (!m_spellCard) {
        return;
    }
    const SpellCard& card = *m_spellCard;
    UIExtensions::SetLocalisedText(m_name.Get(), LocalisationStrings::GetSpellCardName(card.Id()));
    if (m_portrait) {
        // A card without a visual row leaves the image's sprite as it was; the portrait is still
        // shown.
        if (const SpellCardVisualDefinition* visuals = card.VisualDefinition()) {
            UIExtensions::SetImage(m_portrait.Get(),
                                   m_useBigPortrait ? visuals->FullSizeSprite() : visuals->PortraitSprite());
        }
        UIExtensions::Show(m_portrait);
        UIExtensions::Hide(m_unknownPortrait);
    }
    UIExtensions::Show(m_levelLabel);
    UIExtensions::SetLocalisedText(m_description.Get(), LocalisationStrings::GetSpellCardDescription(card.Id()));
    UIExtensions::SetText(m_level.Get(), std::to_string(m_lastKnownLevel));
    if (m_rarity) {
        m_rarity->SetRarity(card.Rarity());
    }
}

void SpellCardFrameDisplay::DisplayUnknownSpellCard() {
    if (m_spellCard && !m_isUnknown) {
        // A card that was revealed once stays revealed.
        return;
    }
    // While this is set, SetSpellCard does not take its early return, so the same card at the same
    // level is drawn over the question marks.
    m_isUnknown = true;
    UIExtensions::SetText(m_name.Get(), "???");
    UIExtensions::SetText(m_description.Get(), "");
    UIExtensions::SetText(m_level.Get(), "");
    if (m_portrait) {
        UIExtensions::Hide(m_portrait);
        UIExtensions::Show(m_unknownPortrait);
    }
    UIExtensions::Hide(m_levelLabel);
    if (m_rarity) {
        m_rarity->SetRarity(Rarity::None);
    }
}

void ShowSpellCardWithCount(const engine::Ref<SpellCardFrameDisplay>& face,
                            const engine::Ref<CollectableDuplicateDisplay>& duplicates,
                            const engine::Ref<engine::Node>& newBadge, const std::shared_ptr<SpellCard>& card) {
    if (!card) {
        if (face) {
            face->DisplayUnknownSpellCard();
        }
        UIExtensions::Hide(duplicates);
        UIExtensions::Hide(newBadge);
        return;
    }
    if (face) {
        // -1 asks for the card's own level, which also ends a level shown ahead of it.
        face->SetSpellCard(card, -1, false);
    }
    UIExtensions::Show(duplicates);
    if (duplicates) {
        duplicates->Initialise(card, -1);
    }
    UIExtensions::SetVisible(newBadge, card->IsNew());
}

} // namespace vusk::game
