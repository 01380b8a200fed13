#pragma once

#include "engine/content/Type.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace vusk::engine {
class Image;
class Node;
} // namespace vusk::engine

namespace vusk::game {

class Defender;

/// The round button of a room's monster for its own spell: a ring that fills while the spell recharges, the spell's
/// icon once it is ready, and a press that casts it. The room's defender status hands it the monster standing there,
/// or none, whenever it refreshes.
///
/// It links its monster weakly; one that has gone counts as none. A press while the spell recharges, or while the
/// monster is down, casts nothing: the spell's own rules refuse it.
class SpellButton final : public engine::Component {
public:
    static void Describe(engine::Type<SpellButton>& type);

    void SetDefender(Defender* defender);
    /// The press: the monster casts its spells for the player.
    void OnCastSpell();

    Defender* BoundDefender() const { return m_defender.Get(); }
    bool HasActiveSkill() const { return m_hasActiveSkill; }
    /// 0 just after a cast, 1 once the spell is ready again.
    double Progress() const;

protected:
    void OnUpdate() override;

private:
    engine::Ref<engine::Image> m_spellProgress;
    engine::Ref<engine::Node> m_spellIconContainer;
    engine::Ref<engine::Node> m_noSpellRing;
    engine::Ref<engine::Node> m_spellRing;
    engine::Ref<engine::Image> m_spellIcon;
    float m_minFillAmount = 0;
    float m_maxFillAmount = 1;
    std::vector<engine::Ref<engine::Image>> m_spellRingIcons;
    engine::Ref<Defender> m_defender;
    bool m_hasActiveSkill = false;
};

} // namespace vusk::game
