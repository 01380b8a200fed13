#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class CharacterAnimator;
class CharacterBounds;
class CharacterLocators;
class SpriteOffsetter;

/// The parts of a figure that views and screens work with, found once when it is made: the animator grip and the box
/// on the figure's visual root, the anchors and the sorting below it. Any may be missing.
class CharacterVisualComponents : public engine::Component {
public:
    static void Describe(engine::Type<CharacterVisualComponents>& type);

    CharacterAnimator* Animator() const { return m_animator.Get(); }
    CharacterBounds* Bounds() const { return m_bounds.Get(); }
    CharacterLocators* Locators() const { return m_locators.Get(); }
    game::SpriteOffsetter* SpriteOffsetter() const { return m_offsetter.Get(); }

protected:
    void OnCreate() override;

    engine::Ref<CharacterAnimator> m_animator;
    engine::Ref<CharacterBounds> m_bounds;
    engine::Ref<CharacterLocators> m_locators;
    engine::Ref<game::SpriteOffsetter> m_offsetter;
};

} // namespace vusk::game
