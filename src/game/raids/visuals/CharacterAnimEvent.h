#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class IAnimatedUnit;
class RaidCharacter;

/// Passes a figure's clip events to the unit that its raid view shows: the moment a blow or a shot lands, the end of
/// dying, and footsteps. A figure outside a raid (on a card, in a room) has no view, and its events do nothing.
class CharacterAnimEvent final : public engine::Component {
public:
    static void Describe(engine::Type<CharacterAnimEvent>& type);

    void DealDamage();
    void Death();
    void PlayFootStep();

private:
    /// Found once, nearest first, and kept.
    RaidCharacter* View();
    IAnimatedUnit* Unit();

    engine::Ref<RaidCharacter> m_view;
};

} // namespace vusk::game
