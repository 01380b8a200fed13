#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace vusk::engine {
class Image;
class Sprite;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Defender;
class DummyPet;
class SpellCard;
class Trap;

/// One skill in words: its name, what it does with the numbers of the caster's level, and for an active skill a tag
/// and its icon, or else the mark of a skill that works by itself. Every part of its layout may be left out.
class SkillDescriptionBox final : public engine::Component {
public:
    static void Describe(engine::Type<SkillDescriptionBox>& type);

    void SetActiveSkill(const Defender& defender);
    void SetPassiveSkill(const Defender& defender);
    /// A trap's and a card's spells are named and described, without the active tag or icon. A card's spell is cast by
    /// the player, so it does not wear the passive mark either.
    void SetTrapSkill(const Trap& trap);
    void SetSpellSkill(const SpellCard& spell);
    /// A pet's spell is described without a name, at the pet's location. A spell the table lacks leaves the box.
    void SetPetSkill(const DummyPet& pet);

    /// Fills the box: the name of the spell `spellId` (none when empty), the description as given, and the tag and
    /// icon of an active skill, the icon only when there is one, else the passive mark. The other kinds of caster fill
    /// it through this.
    void ShowSkill(std::string_view spellId, std::string_view description, bool isActive,
                   std::shared_ptr<const engine::Sprite> icon);

private:
    engine::Ref<engine::Node> m_activeSkillTag;
    engine::Ref<Vorlan::SmartText> m_skillName;
    engine::Ref<Vorlan::SmartText> m_skillDescription;
    engine::Ref<engine::Image> m_skillIcon;
    engine::Ref<engine::Node> m_skillIconParent;
    engine::Ref<engine::Node> m_passiveSkillMark;
};

} // namespace vusk::game
