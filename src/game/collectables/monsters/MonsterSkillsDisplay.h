#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"

#include <memory>

namespace vusk::game {

class Defender;
class DummyPet;
class SkillDescriptionBox;
class SpellCard;
class Trap;

/// The skills of one unit in one or two boxes. A monster lists its passive skill first, then its active one; in
/// single-field mode only one box shows, and the player toggles between the two. A trap, a card and a pet have one
/// spell, in the first box. The words follow a change of language.
class MonsterSkillsDisplay final : public engine::Component {
public:
    VUSK_NESTED_ENUM(SkillType, None = 0, Active = 1, Passive = 2);

    static void Describe(engine::Type<MonsterSkillsDisplay>& type);

    void SetDefender(const std::shared_ptr<Defender>& defender);
    void SetTrap(const std::shared_ptr<Trap>& trap);
    void SetSpellCard(const std::shared_ptr<SpellCard>& spellCard);
    /// A pet's spell counts as an active skill.
    void SetPet(std::shared_ptr<const DummyPet> pet);
    /// Fills the box with that kind of skill of the unit shown.
    void RefreshSpell(SkillType skillType, SkillDescriptionBox* skillDescriptionBox);
    void RefreshSpell1();
    void RefreshSpell2();
    bool HasSpell1() const { return m_skillField1Type != SkillType::None; }
    bool HasSpell2() const { return m_skillField2Type != SkillType::None; }
    SkillType Field1Type() const { return m_skillField1Type; }
    SkillType Field2Type() const { return m_skillField2Type; }
    /// Bound to the toggle.
    void _ToggleSkill();

private:
    void OnEnable() override;
    void OnDisable() override;
    void RefreshBoth();
    /// Drops whatever unit was shown before.
    void Forget();
    /// One spell in the first box, of that kind when the unit has one; the second box stays hidden.
    void ShowSingleSpell(bool hasSpell, SkillType kind);

    bool m_isSingleField = false;
    bool m_displayedIsActiveSpell = false;
    bool m_hasPassive = false;
    bool m_hasActive = false;
    engine::Ref<SkillDescriptionBox> m_skillField1;
    engine::Ref<SkillDescriptionBox> m_skillField2;
    SkillType m_skillField1Type = SkillType::None;
    SkillType m_skillField2Type = SkillType::None;
    std::weak_ptr<Defender> m_defender;
    std::weak_ptr<Trap> m_trap;
    std::weak_ptr<SpellCard> m_spellCard;
    std::shared_ptr<const DummyPet> m_pet;
};

} // namespace vusk::game
