/*
 * Fills the two detail panels of the attack picker, one for a monster and one for a spell card.
 * Initialize in the header stores the tapped entry and its item, then calls the virtual Populate:
 * the shared template part sets the rarity and shows the container, and the panel's own override
 * fills its views and the assign button. The button's label and state are worked out only in
 * Populate, so they describe the party as it was when the panel was filled. AssignPressed passes
 * the item to the RaiderPicker and MorePressed passes the tap to the entry; both also hide the
 * panel.
 */
#include "game/pvp/picker/SelectStats.h"

#include "engine/content/Type.h"
#include "game/collectables/characters/CharacterDefinition.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/monsters/MonsterFrameDisplay.h"
#include "game/collectables/monsters/MonsterHealthDisplay.h"
#include "game/collectables/monsters/MonsterRarityImage.h"
#include "game/collectables/monsters/MonsterSkillsDisplay.h"
#include "game/collectables/monsters/MonsterStatsDisplay.h"
#include "game/collectables/monsters/MonsterStatus.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/views/SpellCardFrameDisplay.h"
#include "game/pvp/views/RaiderPicker.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {

namespace {

/// A frame shows a collectable at its own level when given this.
constexpr int REAL_LEVEL = -1;

} // namespace

// Without an item this returns before touching the container, so the panel stays shown or hidden
// as it was. The rarity comes through the virtual ItemRarity, which lets one body serve both item
// types.
template <class T>
void ASelectStats<T>::Populate() {
    if (!m_item) {
        return;
    }
    if (m_monsterRarity) {
        m_monsterRarity->SetRarity(ItemRarity());
    }
    if (m_container) {
        m_container->SetActive(true);
    }
}

// The template's Populate is defined in this source file, so other files cannot generate it
// themselves. A panel for a further item type needs its own instantiation here.
template class ASelectStats<Character>;
template class ASelectStats<SpellCard>;

// Inherited references are registered here together with the panel's own. The item and its entry
// are left out because Initialize sets them.
void RaiderSelectStats::Describe(engine::Type<RaiderSelectStats>& type) {
    using P = RaiderSelectStats;
    type.Field("raiderPicker", &P::m_raiderPicker)
        .Field("container", &P::m_container)
        .Field("monsterRarity", &P::m_monsterRarity)
        .Field("assignButton", &P::m_assignButton)
        .Field("frameDisplay", &P::m_frameDisplay)
        .Field("statusDisplay", &P::m_statusDisplay)
        .Field("statsDisplay", &P::m_statsDisplay)
        .Field("skillsDisplay", &P::m_skillsDisplay)
        .Field("healthDisplay", &P::m_healthDisplay)
        .Action("ClosePressed", &P::ClosePressed)
        .Action("AssignPressed", &P::AssignPressed)
        .Action("MorePressed", &P::MorePressed);
}

Rarity RaiderSelectStats::ItemRarity() const {
    return m_item ? m_item->Definition().Rarity() : Rarity::None;
}

// The return inside the base Populate ends only that call, so the item has to be tested again here
// before it is used.
void RaiderSelectStats::Populate() {
    ASelectStats::Populate();
    if (!m_item) {
        return;
    }
    // The item is held as a Character, but the status, stats and skills views take a Defender. For
    // any other kind of character the cast gives null and those three are skipped, while the frame
    // and health views are still filled.
    const auto defender = std::dynamic_pointer_cast<Defender>(m_item);
    if (m_frameDisplay) {
        m_frameDisplay->SetDefender(m_item, REAL_LEVEL, false);
    }
    if (m_statusDisplay && defender) {
        m_statusDisplay->SetDefender(defender);
    }
    if (m_healthDisplay) {
        m_healthDisplay->SetDefender(m_item, false);
    }
    if (m_statsDisplay && defender) {
        // The raider fights in the other player's dungeon, so its numbers are those it has there.
        m_statsDisplay->SetDefender(defender, Character::DungeonOfInterest::Enemy);
    }
    if (m_skillsDisplay && defender) {
        m_skillsDisplay->SetDefender(defender);
    }
    if (m_assignButton && m_raiderPicker) {
        // Being picked is tested first, so a monster already in the party can be removed even when
        // the list is full. The full list and the fallen raider matter only to one that would be
        // added.
        if (m_raiderPicker->IsThisCharacterPicked(m_item.get())) {
            m_assignButton->SetState(ButtonStates::Normal);
            m_assignButton->SetLocalisedText("PVP_REMOVE");
        } else {
            // A raider who fell earlier in the event's run cannot go until revived, so it cannot be chosen either.
            const auto* entry = dynamic_cast<const RaiderPickerItem*>(m_pickerItem.Get());
            const bool unavailable = m_raiderPicker->isPickedListFull() || (entry && entry->IsDead());
            m_assignButton->SetState(unavailable ? ButtonStates::Disabled : ButtonStates::Normal);
            m_assignButton->SetLocalisedText("PVP_CHOOSE");
        }
    }
}

void RaiderSelectStats::AssignPressed() {
    // The button says Choose or Remove, so it does that before the panel goes.
    if (m_raiderPicker && m_item) {
        m_raiderPicker->SelectRaider(dynamic_cast<Defender*>(m_item.get()));
    }
    Hide();
}

// Hide only switches the container off, so the entry is still referenced afterwards. If it is not
// a RaiderPickerItem, the panel just closes.
void RaiderSelectStats::MorePressed() {
    Hide();
    if (auto* entry = dynamic_cast<RaiderPickerItem*>(m_pickerItem.Get())) {
        entry->OnPortraitClicked();
    }
}

void SpellCardSelectStats::Describe(engine::Type<SpellCardSelectStats>& type) {
    using P = SpellCardSelectStats;
    type.Field("raiderPicker", &P::m_raiderPicker)
        .Field("container", &P::m_container)
        .Field("monsterRarity", &P::m_monsterRarity)
        .Field("assignButton", &P::m_assignButton)
        .Field("frameDisplay", &P::m_frameDisplay)
        .Field("descriptionText", &P::m_descriptionText)
        .Action("ClosePressed", &P::ClosePressed)
        .Action("AssignPressed", &P::AssignPressed)
        .Action("MorePressed", &P::MorePressed);
}

Rarity SpellCardSelectStats::ItemRarity() const {
    return m_item ? m_item->Rarity() : Rarity::None;
}

// Runs the shared part first, then tests the item again for the same reason as the monster panel
// does.
void SpellCardSelectStats::Populate() {
    ASelectStats::Populate();
    if (!m_item) {
        return;
    }
    if (m_frameDisplay) {
        m_frameDisplay->SetSpellCard(m_item, REAL_LEVEL, false);
    }
    if (m_descriptionText) {
        m_descriptionText->SetText(
            Vorlan::Localisation::Translate(LocalisationStrings::GetSpellCardDescription(m_item->Id())));
    }
    if (m_assignButton && m_raiderPicker) {
        const auto& picked = m_raiderPicker->PickedSpellCards();
        // The search compares shared pointers, so a card counts as picked only when the party
        // holds this very object, not another one with the same id.
        const bool isPicked = std::ranges::find(picked, m_item) != picked.end();
        // With PARTY_SIZE cards picked, a card among them keeps an enabled Remove button, while
        // any other card gets a disabled Choose. The cast keeps the comparison between signed
        // numbers.
        m_assignButton->SetState(!isPicked && static_cast<int>(picked.size()) >= SpellCardPickerItem::PARTY_SIZE
                                     ? ButtonStates::Disabled
                                     : ButtonStates::Normal);
        m_assignButton->SetLocalisedText(isPicked ? "PVP_REMOVE" : "PVP_CHOOSE");
    }
}

// Choosing and removing go through the same call, and m_item keeps the card alive while the raw
// pointer is in use.
void SpellCardSelectStats::AssignPressed() {
    if (m_raiderPicker && m_item) {
        m_raiderPicker->SelectSpellCard(m_item.get());
    }
    Hide();
}

void SpellCardSelectStats::MorePressed() {
    Hide();
    if (auto* entry = dynamic_cast<SpellCardPickerItem*>(m_pickerItem.Get())) {
        entry->OnPortraitClicked();
    }
}

} // namespace vusk::game
