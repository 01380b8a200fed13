/*
 * Decides which skills of a monster, trap, card or pet go into two description boxes, and fills
 * them. A setter first forgets the former unit, then records the kind of skill for each box, sets
 * which box is visible and has the words written. RefreshSpell writes from the unit held, so a
 * change of language can repeat it without a new setter call. A monster may use both boxes, the
 * other units only the first.
 */
#include "game/collectables/monsters/MonsterSkillsDisplay.h"

#include "game/collectables/ICollectableUtils.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/monsters/SkillDescriptionBox.h"
#include "game/collectables/pets/PetDefinition.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapDefinition.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"

namespace vusk::game {

void MonsterSkillsDisplay::Describe(engine::Type<MonsterSkillsDisplay>& type) {
    type.Field("isSingleField", &MonsterSkillsDisplay::m_isSingleField)
        .Field("skillField1", &MonsterSkillsDisplay::m_skillField1)
        .Field("skillField2", &MonsterSkillsDisplay::m_skillField2)
        .Action("ToggleSkill", &MonsterSkillsDisplay::_ToggleSkill);
}

void MonsterSkillsDisplay::OnEnable() {
    Vorlan::Localisation::OnLanguageChangedEvent().Add(this, &MonsterSkillsDisplay::RefreshBoth);
}

void MonsterSkillsDisplay::OnDisable() {
    // Undoes the subscription made in OnEnable, so the event does not reach a disabled display.
    Vorlan::Localisation::OnLanguageChangedEvent().RemoveAll(this);
}

void MonsterSkillsDisplay::RefreshBoth() {
    RefreshSpell1();
    RefreshSpell2();
}

// At most one of the four is set at a time, because every setter calls this before storing its own
// unit; RefreshSpell relies on that when it tries them in turn.
void MonsterSkillsDisplay::Forget() {
    m_defender.reset();
    m_trap.reset();
    m_spellCard.reset();
    m_pet.reset();
}

void MonsterSkillsDisplay::SetDefender(const std::shared_ptr<Defender>& defender) {
    Forget();
    m_defender = defender;
    // With null, the kinds and the boxes stay as they were, and later refreshes find no unit and
    // write nothing.
    if (!defender) {
        return;
    }
    m_hasPassive = !defender->Definition().PassiveID().empty();
    m_hasActive = !defender->Definition().SpellID().empty();
    if (m_hasPassive && m_hasActive) {
        m_skillField1Type = SkillType::Passive;
        m_skillField2Type = SkillType::Active;
    } else if (m_hasActive) {
        m_skillField1Type = SkillType::Active;
        m_skillField2Type = SkillType::None;
    } else if (m_hasPassive) {
        m_skillField1Type = SkillType::Passive;
        m_skillField2Type = SkillType::None;
    } else {
        // A monster without skills shows no box, whatever the one before it had.
        m_skillField1Type = SkillType::None;
        m_skillField2Type = SkillType::None;
    }
    // The player's last choice carries over to the next monster. In single-field mode with the
    // active side chosen, a monster with both skills opens on the second box; one with only an
    // active skill has it in the first box, so that one shows.
    const bool showSecond = m_isSingleField && m_hasPassive && m_hasActive && m_displayedIsActiveSpell;
    UIExtensions::SetVisible(m_skillField1, HasSpell1() && !showSecond);
    UIExtensions::SetVisible(m_skillField2, HasSpell2() && (!m_isSingleField || showSecond));
    RefreshBoth();
}

// At most one of the two flags comes out true, whereas _ToggleSkill needs both.
void MonsterSkillsDisplay::ShowSingleSpell(bool hasSpell, SkillType kind) {
    m_hasPassive = hasSpell && kind == SkillType::Passive;
    m_hasActive = hasSpell && kind == SkillType::Active;
    m_skillField1Type = hasSpell ? kind : SkillType::None;
    m_skillField2Type = SkillType::None;
    UIExtensions::SetVisible(m_skillField1, HasSpell1());
    UIExtensions::SetVisible(m_skillField2, false);
    RefreshSpell1();
}

void MonsterSkillsDisplay::SetTrap(const std::shared_ptr<Trap>& trap) {
    Forget();
    m_trap = trap;
    ShowSingleSpell(trap && trap->Definition() && !trap->Definition()->SpellID().empty(), SkillType::Passive);
}

void MonsterSkillsDisplay::SetSpellCard(const std::shared_ptr<SpellCard>& spellCard) {
    Forget();
    m_spellCard = spellCard;
    ShowSingleSpell(spellCard && !spellCard->Definition().SpellID().empty(), SkillType::Passive);
}

void MonsterSkillsDisplay::SetPet(std::shared_ptr<const DummyPet> pet) {
    Forget();
    // Unlike the other units, the pet is held by shared ownership, so the display keeps it alive
    // until Forget.
    m_pet = std::move(pet);
    const auto definition = m_pet ? m_pet->Definition() : nullptr;
    ShowSingleSpell(definition && !definition->SpellID().empty(), SkillType::Active);
}

void MonsterSkillsDisplay::RefreshSpell(SkillType skillType, SkillDescriptionBox* skillDescriptionBox) {
    if (!skillDescriptionBox) {
        return;
    }
    // A trap, a card and a pet have one spell, whatever the kind of the box.
    if (const auto trap = m_trap.lock()) {
        skillDescriptionBox->SetTrapSkill(*trap);
        return;
    }
    if (const auto spellCard = m_spellCard.lock()) {
        skillDescriptionBox->SetSpellSkill(*spellCard);
        return;
    }
    if (m_pet) {
        skillDescriptionBox->SetPetSkill(*m_pet);
        return;
    }
    // A trap or card that is gone falls through to here, where no monster is held either, so the
    // box keeps its last words.
    const auto defender = m_defender.lock();
    if (!defender) {
        return;
    }
    switch (skillType) {
    case SkillType::Passive: skillDescriptionBox->SetPassiveSkill(*defender); break;
    case SkillType::Active: skillDescriptionBox->SetActiveSkill(*defender); break;
    default: break;
    }
}

void MonsterSkillsDisplay::RefreshSpell1() {
    RefreshSpell(m_skillField1Type, m_skillField1.Get());
}

void MonsterSkillsDisplay::RefreshSpell2() {
    RefreshSpell(m_skillField2Type, m_skillField2.Get());
}

void MonsterSkillsDisplay::_ToggleSkill() {
    if (m_defender.expired() || !m_hasPassive || !m_hasActive || !m_isSingleField) {
        return;
    }
    // Only the visibility changes, since both boxes were filled when the monster was set.
    m_displayedIsActiveSpell = !m_displayedIsActiveSpell;
    UIExtensions::SetVisible(m_skillField1, !m_displayedIsActiveSpell);
    UIExtensions::SetVisible(m_skillField2, m_displayedIsActiveSpell);
}

} // namespace vusk::game
