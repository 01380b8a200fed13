#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class SproingyScrollRect;

/// Lets a swipe across the dungeon step to the neighbouring location, while the player's own dungeon is dragged and
/// the location navigation is open, and no step is under way.
class SwipeGesture final : public engine::Component {
public:
    static void Describe(engine::Type<SwipeGesture>& type);

    bool CanShift() const;
    void ShiftLeft();
    void ShiftRight();

private:
    void OnStart() override;
    void OnDestroy() override;

    engine::Ref<SproingyScrollRect> m_scrollRect;
};

} // namespace vusk::game
