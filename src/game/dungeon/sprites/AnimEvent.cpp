/*
 * Matches a clip's event key against the configured entries and invokes the action of each match,
 * directly or through a routine that waits first. It also offers actions that destroy or hide its
 * own node.
 */
#include "game/dungeon/sprites/AnimEvent.h"

#include "engine/scene/Node.h"

namespace vusk::game {

void AnimEvent::EventData::Describe(engine::Type<EventData>& type) {
    type.Field("name", &EventData::name).Field("delay", &EventData::delay).Field("event", &EventData::event);
}

void AnimEvent::Describe(engine::Type<AnimEvent>& type) {
    type.Field("events", &AnimEvent::m_events)
        .Action("TriggerAnimationEvent", &AnimEvent::TriggerAnimationEvent)
        .Action("DestroySelf", &AnimEvent::DestroySelf)
        .Action("HideSelf", &AnimEvent::HideSelf);
}

void AnimEvent::TriggerAnimationEvent(std::string key) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        if (m_events[i].name != key) {
            continue;
        }
        // A delay of zero or less fires within this call; a delay of 0.5 starts a routine, and the
        // loop goes on without waiting for it.
        if (m_events[i].delay <= 0) {
            m_events[i].event.Invoke();
        } else {
            StartRoutine(ReactLater(i, m_events[i].delay));
        }
    }
}

// Takes the entry's index and looks it up again after the wait, since the list may have changed by
// then; an index past the end fires nothing.
engine::Routine AnimEvent::ReactLater(std::size_t entry, float delay) {
    co_await engine::Seconds(delay);
    if (entry < m_events.size()) {
        m_events[entry].event.Invoke();
    }
}

void AnimEvent::DestroySelf() {
    GetNode().Destroy();
}

void AnimEvent::DestroyObject(engine::Node* target) {
    if (target) {
        target->Destroy();
    }
}

void AnimEvent::HideSelf() {
    GetNode().SetActive(false);
}

} // namespace vusk::game
