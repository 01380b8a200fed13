#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace vusk::game {

class ICollectable;
class SkillDescriptionBox;

/// A single skill box that remembers the collectable it was given and fills nothing from it: layouts that keep the
/// box's own words use it in place of a full skills display.
class SkillDisplay final : public engine::Component {
public:
    static void Describe(engine::Type<SkillDisplay>& type);

    void SetDefender(const std::shared_ptr<ICollectable>& collectable) { m_collectable = collectable; }
    void RefreshSpell() {}
    std::shared_ptr<ICollectable> Collectable() const { return m_collectable.lock(); }

private:
    engine::Ref<SkillDescriptionBox> m_skillField;
    std::weak_ptr<ICollectable> m_collectable;
};

} // namespace vusk::game
