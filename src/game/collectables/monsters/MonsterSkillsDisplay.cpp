#include "game/collectables/monsters/MonsterSkillsDisplay.h"

#include "game/collectables/characters/Defender.h"
#include "game/collectables/monsters/SkillDescriptionBox.h"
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
    Vorlan::Localisation::OnLanguageChangedEvent().RemoveAll(this);
}

void MonsterSkillsDisplay::RefreshBoth() {
    RefreshSpell1();
    RefreshSpell2();
}

void MonsterSkillsDisplay::SetDefender(const std::shared_ptr<Defender>& defender) {
    m_defender = defender;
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
    const bool showSecond = m_isSingleField && m_hasPassive && m_hasActive && m_displayedIsActiveSpell;
    UIExtensions::SetVisible(m_skillField1, HasSpell1() && !showSecond);
    UIExtensions::SetVisible(m_skillField2, HasSpell2() && (!m_isSingleField || showSecond));
    RefreshBoth();
}

void MonsterSkillsDisplay::RefreshSpell(SkillType skillType, SkillDescriptionBox* skillDescriptionBox) {
    const auto defender = m_defender.lock();
    if (!skillDescriptionBox || !defender) {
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
    m_displayedIsActiveSpell = !m_displayedIsActiveSpell;
    UIExtensions::SetVisible(m_skillField1, !m_displayedIsActiveSpell);
    UIExtensions::SetVisible(m_skillField2, m_displayedIsActiveSpell);
}

} // namespace vusk::game
