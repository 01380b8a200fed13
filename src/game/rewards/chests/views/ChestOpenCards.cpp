/*
 * Fills the cards that reveal a monster, trap or spell card won from a chest. Each card's short
 * ShowMonster, ShowTrap or ShowSpellCard looks the collectable up by the reward's id and passes it
 * to the longer overload. That one sets the title and copies through ShowTitleAndCount, then gives
 * the resulting level difference to its cell. The cell adds the difference to the collectable's
 * current level for the face and calls Dress for the parts that all kinds share. A failed lookup
 * travels on as null, and the cells skip the face for it.
 */
#include "game/rewards/chests/views/ChestOpenCards.h"

#include "engine/canvas/Image.h"
#include "engine/render/Sprite.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/ICollectable.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/monsters/MonsterFrameDisplay.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/spellcards/views/SpellCardFrameDisplay.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/collectables/traps/views/TrapFrameDisplay.h"
#include "game/collectables/views/CollectableDuplicateDisplay.h"
#include "game/collectables/views/CollectableFramePopulator.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

void ChestOpenCollectableCell::Describe(engine::Type<ChestOpenCollectableCell>& type) {
    using Cell = ChestOpenCollectableCell;
    type.Field("monsterRarity", &Cell::m_monsterRarity)
        .Field("duplicateDisplay", &Cell::m_duplicateDisplay)
        .Field("tag", &Cell::m_tag)
        .Field("rarityLabel", &Cell::m_rarityLabel)
        .Field("tags", &Cell::m_tags);
}

// Called by each kind's cell after its face is set. A null collectable still reaches the rarity
// frame, but the bar of copies is left untouched.
void ChestOpenCollectableCell::Dress(const std::shared_ptr<ICollectable>& collectable, int duplicates) {
    if (m_monsterRarity) {
        m_monsterRarity->Populate(collectable.get());
    }
    if (m_duplicateDisplay && collectable) {
        m_duplicateDisplay->Initialise(collectable, duplicates);
    }
    // A missing collectable and one with no rarity are both treated as common, so the tag and the
    // label always agree.
    const Rarity rarity = collectable && collectable->Rarity() != Rarity::None ? collectable->Rarity() : Rarity::Common;
    // The rarity's numeric value is the index into the tags, so the list must keep the order of
    // the enum. A rarity past the end of the list, or one whose picture is not set, leaves the
    // tag's present picture in place.
    if (const auto index = static_cast<std::size_t>(rarity); index < m_tags.size() && m_tags[index]) {
        SetImage(m_tag.Get(), m_tags[index]);
    }
    SetLocalisedText(m_rarityLabel.Get(), LocalisationStrings::GetRarity(rarity));
}

void ChestOpenMonsterCell::Describe(engine::Type<ChestOpenMonsterCell>& type) {
    type.Base<ChestOpenCollectableCell>().Field("frameDisplay", &ChestOpenMonsterCell::m_frameDisplay);
}

void ChestOpenMonsterCell::Initialise(const std::shared_ptr<Character>& defender, int duplicates, int levels) {
    if (m_frameDisplay && defender) {
        // The level shown is the present one plus the difference: a monster at level 3 with a
        // difference of 2 is drawn at level 5. The monster itself is not changed here.
        m_frameDisplay->SetDefender(defender, defender->Level() + levels, false);
    }
    // A Character is not passed as an ICollectable directly, unlike a trap or spell card, so it is
    // cast at run time. A null defender, or one that is not a collectable, arrives as null and is
    // dressed as common.
    Dress(std::dynamic_pointer_cast<ICollectable>(defender), duplicates);
}

void ChestOpenTrapCell::Describe(engine::Type<ChestOpenTrapCell>& type) {
    type.Base<ChestOpenCollectableCell>().Field("frameDisplay", &ChestOpenTrapCell::m_frameDisplay);
}

void ChestOpenTrapCell::Initialise(const std::shared_ptr<Trap>& trap, int duplicates, int levels) {
    if (m_frameDisplay && trap) {
        m_frameDisplay->SetTrap(trap, trap->Level() + levels, false);
    }
    Dress(trap, duplicates);
}

void ChestOpenSpellCardCell::Describe(engine::Type<ChestOpenSpellCardCell>& type) {
    type.Base<ChestOpenCollectableCell>().Field("frameDisplay", &ChestOpenSpellCardCell::m_frameDisplay);
}

void ChestOpenSpellCardCell::Initialise(const std::shared_ptr<SpellCard>& spellCard, int duplicates, int levels) {
    if (m_frameDisplay && spellCard) {
        m_frameDisplay->SetSpellCard(spellCard, spellCard->Level() + levels, false);
    }
    Dress(spellCard, duplicates);
}

void ChestOpenCollectableCard::Describe(engine::Type<ChestOpenCollectableCard>& type) {
    using Card = ChestOpenCollectableCard;
    type.Field("titleText", &Card::m_titleText).Field("quantityText", &Card::m_quantityText);
}

int ChestOpenCollectableCard::ShowTitleAndCount(const CharacterReward& reward, bool isNew,
                                                const ICollectable* collectable, std::string_view newTitle,
                                                std::string_view specialTitle) {
    SetVisible(m_titleText, isNew);
    if (isNew && collectable) {
        // Only the special title takes the rarity's name, translated before it is put into the
        // text; a common find uses the plain title without arguments.
        if (collectable->Rarity() == Rarity::Common) {
            SetLocalisedText(m_titleText.Get(), newTitle);
        } else {
            SetLocalisedText(m_titleText.Get(), specialTitle,
                             {Vorlan::Localisation::Translate(LocalisationStrings::GetRarity(collectable->Rarity()))});
        }
    }
    SetText(m_quantityText.Get(), "x" + std::to_string(reward.Duplicates));
    int levels = reward.Levels;
    // A reward of type Set names a target level, while the others name levels to add. The cell
    // later adds the present level, so it is taken off here: a target of 5 for a monster at level
    // 3 returns 2, and the cell shows 3 + 2 = 5. A target below the present level gives a negative
    // difference and still shows the target.
    if (reward.Type == CharacterReward::RewardType::Set && collectable) {
        levels -= collectable->Level();
    }
    return levels;
}

void ChestOpenMonster::Describe(engine::Type<ChestOpenMonster>& type) {
    type.Base<ChestOpenCollectableCard>().Field("monsterCell", &ChestOpenMonster::m_monsterCell);
}

void ChestOpenMonster::ShowMonster(const CharacterReward& reward, bool isNewHire,
                                   const std::shared_ptr<Character>& defender) {
    // The cast accepts a null pointer and returns null, in which case the reward's levels come
    // back unadjusted.
    const int levels = ShowTitleAndCount(reward, isNewHire, dynamic_cast<const ICollectable*>(defender.get()),
                                         "NEW_HIRE", "NEW_HIRE_SPECIAL");
    if (m_monsterCell) {
        m_monsterCell->Initialise(defender, reward.Duplicates, levels);
    }
}

void ChestOpenMonster::ShowMonster(const CharacterReward& reward, bool isNewHire) {
    const auto monsters = ManagerCollection::Get<CharacterManager>();
    // Without the manager the card is still filled, with a null monster: the number of copies is
    // shown and the cell falls back to the common look.
    ShowMonster(reward, isNewHire, monsters ? monsters->GetDefenderByStringId(reward.ID) : nullptr);
}

void ChestOpenTrap::Describe(engine::Type<ChestOpenTrap>& type) {
    // The trap's cell is registered under the same field name as the monster's, though its type
    // differs; the spell card below does likewise.
    type.Base<ChestOpenCollectableCard>().Field("monsterCell", &ChestOpenTrap::m_monsterCell);
}

void ChestOpenTrap::ShowTrap(const CharacterReward& reward, bool isNewHire, const std::shared_ptr<Trap>& trap) {
    const int levels = ShowTitleAndCount(reward, isNewHire, trap.get(), "NEW_TRAP", "NEW_TRAP_SPECIAL");
    if (m_monsterCell) {
        m_monsterCell->Initialise(trap, reward.Duplicates, levels);
    }
}

void ChestOpenTrap::ShowTrap(const CharacterReward& reward, bool isNewHire) {
    const auto traps = ManagerCollection::Get<TrapManager>();
    // The null literal becomes an empty shared pointer, so a missing manager and an unknown id can
    // take the same path.
    ShowTrap(reward, isNewHire, traps ? traps->GetTrapByStringId(reward.ID) : nullptr);
}

void ChestOpenSpellCard::Describe(engine::Type<ChestOpenSpellCard>& type) {
    type.Base<ChestOpenCollectableCard>().Field("monsterCell", &ChestOpenSpellCard::m_monsterCell);
}

void ChestOpenSpellCard::ShowSpellCard(const CharacterReward& reward, bool isNewHire,
                                       const std::shared_ptr<SpellCard>& spellCard) {
    const int levels = ShowTitleAndCount(reward, isNewHire, spellCard.get(), "NEW_SPELL", "NEW_SPELL_SPECIAL");
    if (m_monsterCell) {
        // The cell gets the level difference from ShowTitleAndCount, not reward.Levels, which
        // would be wrong for a reward of type Set.
        m_monsterCell->Initialise(spellCard, reward.Duplicates, levels);
    }
}

void ChestOpenSpellCard::ShowSpellCard(const CharacterReward& reward, bool isNewHire) {
    const auto cards = ManagerCollection::Get<SpellCardManager>();
    ShowSpellCard(reward, isNewHire, cards ? cards->GetSpellCardByStringId(reward.ID) : nullptr);
}

} // namespace vusk::game
