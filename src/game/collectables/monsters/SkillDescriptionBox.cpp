/*
 * Writes one skill into a box: its name, its description and the marks that tell an active skill
 * from a passive one. Monsters, traps and cards go through ShowSkill, each with its own
 * description from LocalisationStrings; a pet is set up separately, as it shows no name and needs
 * a caster made for it. Every setter decides the visibility of the tag, icon, mark and name anew,
 * so none of it carries over from the skill before.
 */
#include "game/collectables/monsters/SkillDescriptionBox.h"

#include "engine/canvas/Image.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/ICollectableUtils.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/pets/PetDefinition.h"
#include "game/collectables/pets/PetSpellCaster.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapDefinition.h"
#include "game/spells/ISpell.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void SkillDescriptionBox::Describe(engine::Type<SkillDescriptionBox>& type) {
    type.Field("activeSkillTag", &SkillDescriptionBox::m_activeSkillTag)
        .Field("skillName", &SkillDescriptionBox::m_skillName)
        .Field("skillDescription", &SkillDescriptionBox::m_skillDescription)
        .Field("skillIcon", &SkillDescriptionBox::m_skillIcon)
        .Field("skillIconParent", &SkillDescriptionBox::m_skillIconParent)
        .Field("passiveSkillMark", &SkillDescriptionBox::m_passiveSkillMark);
}

// Callers may build both strings in the argument list; those live until the call returns, so
// neither view may be kept.
void SkillDescriptionBox::ShowSkill(std::string_view spellId, std::string_view description, bool isActive,
                                    std::shared_ptr<const engine::Sprite> icon) {
    UIExtensions::SetVisible(m_activeSkillTag, isActive);
    UIExtensions::SetVisible(m_skillIconParent, isActive);
    UIExtensions::SetVisible(m_passiveSkillMark, !isActive);
    if (isActive && icon) {
        UIExtensions::SetImage(m_skillIcon.Get(), std::move(icon));
    }
    // An empty id hides the name line, and no key is built from it.
    UIExtensions::SetVisible(m_skillName, !spellId.empty());
    if (!spellId.empty()) {
        UIExtensions::SetLocalisedText(m_skillName.Get(), Format("SPELL_NAME_{0}", spellId));
    }
    UIExtensions::SetText(m_skillDescription.Get(), description);
}

void SkillDescriptionBox::SetActiveSkill(const Defender& defender) {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    // The manager or the visuals may be missing; the skill is then written without setting an
    // icon.
    const CharacterVisualDefinition* visuals = characters ? characters->FindVisualsFromDefinition(defender) : nullptr;
    ShowSkill(defender.Definition().SpellID(),
              LocalisationStrings::GetFullSpellDescription(defender, &defender.ActiveSpell().Definition(), -1.0, 2, 0),
              true, visuals ? visuals->SpellIcon() : nullptr);
}

// MonsterSkillsDisplay asks for this when a box's kind is Passive, which SetDefender gives only to
// a monster whose PassiveID is not empty.
void SkillDescriptionBox::SetPassiveSkill(const Defender& defender) {
    ShowSkill(defender.Definition().PassiveID(),
              LocalisationStrings::GetFullSpellDescription(defender, &defender.PassiveSpell().Definition(), -1.0, 2, 2),
              false, nullptr);
}

void SkillDescriptionBox::SetTrapSkill(const Trap& trap) {
    ShowSkill(trap.Definition() ? trap.Definition()->SpellID() : std::string(),
              LocalisationStrings::GetFullTrapSpellDescription(trap, &trap.Spell().Definition(), -1.0), false, nullptr);
}

void SkillDescriptionBox::SetSpellSkill(const SpellCard& spell) {
    ShowSkill(
        spell.Definition().SpellID(),
        LocalisationStrings::GetFullSpellCardSpellDescription(spell, &spell.ActiveSpell().Definition(), -1.0, -1.0),
        false, nullptr);
    // Passing false above hides the tag and the icon but also shows the passive mark. A card
    // carries neither mark, so this has to come after ShowSkill.
    UIExtensions::SetVisible(m_passiveSkillMark, false);
}

void SkillDescriptionBox::SetPetSkill(const DummyPet& pet) {
    UIExtensions::SetVisible(m_activeSkillTag, false);
    UIExtensions::SetVisible(m_skillIconParent, false);
    UIExtensions::SetVisible(m_skillName, false);
    UIExtensions::SetVisible(m_passiveSkillMark, true);
    const auto definition = pet.Definition();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto& spells = characters ? characters->Tables()->spells : nullptr;
    const auto spell = definition && spells ? spells->GetDefinitionByStringId(definition->SpellID()) : nullptr;
    if (!spell) {
        return;
    }
    // A spell was found, so `definition` cannot be null here. The description is worked out for a
    // caster, and this one is made just for that from the environment in the pet's definition.
    const auto caster = std::make_shared<PetSpellCaster>(static_cast<int>(definition->Environment()));
    UIExtensions::SetText(m_skillDescription.Get(),
                          LocalisationStrings::GetFullSpellDescription(*caster, spell.get(), -1.0, 2, 0));
}

} // namespace vusk::game
