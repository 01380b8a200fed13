#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace vusk::engine {
class Image;
class Material;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Character;

/// A monster's frame on a card or panel: name, flavour text, level and portrait, the unrevealed look of a monster
/// not yet found, the dead look, and the trim of a limited edition.
///
/// The level it shows may lag the monster's while a level-up is being revealed. It keeps the character weakly; every
/// part of its layout may be left out.
class MonsterFrameDisplay final : public engine::Component {
public:
    static void Describe(engine::Type<MonsterFrameDisplay>& type);

    /// `levelDisplay` -1 shows the real level. With `isLevelUp` the character is kept without redrawing.
    void SetDefender(const std::shared_ptr<Character>& character, int levelDisplay, bool isLevelUp);
    void RefreshDisplay();
    /// The question-mark look; ignored while a character is shown revealed.
    void DisplayUnknownMonster();
    /// Darkens every image of the frame, or gives each its own look back.
    void SetDead(bool isDead);

    int ShownLevel() const { return m_lastKnownLevel; }
    bool IsUnknown() const { return m_isUnknown; }

private:
    engine::Ref<Vorlan::SmartText> m_name;
    engine::Ref<Vorlan::SmartText> m_description;
    engine::Ref<Vorlan::SmartText> m_monsterLevel;
    engine::Ref<engine::Node> m_levelLabel;
    engine::Ref<engine::Image> m_portrait;
    engine::Ref<engine::Node> m_unknownPortrait;
    std::shared_ptr<const engine::Material> m_deadMaterial;
    engine::Ref<engine::Node> m_limitedEdTrims;

    bool m_isUnknown = false;
    std::weak_ptr<Character> m_character;
    int m_lastKnownLevel = -1;
};

} // namespace vusk::game
