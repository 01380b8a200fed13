#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Action.h"

namespace vusk::game {

/// Turns the named events of an animation clip into the reactions set on the object, at once or after a delay. Every
/// entry of the name reacts, in order, and each firing waits on its own. A disabled component ignores its events.
class AnimEvent final : public engine::Component {
public:
    struct EventData {
        static void Describe(engine::Type<EventData>& type);

        std::string name;
        float delay = 0;
        engine::Action event;
    };

    static void Describe(engine::Type<AnimEvent>& type);

    void TriggerAnimationEvent(std::string key);
    void DestroySelf();
    void DestroyObject(engine::Node* target);
    void HideSelf();

private:
    engine::Routine ReactLater(std::size_t entry, float delay);

    std::vector<EventData> m_events;
};

} // namespace vusk::game
