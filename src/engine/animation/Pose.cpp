/*
 * Binds a controller's properties to objects in a node tree and writes animated values to them.
 * The constructor finds each target once. Apply then gathers values layer by layer without writing
 * any, and Commit writes them, eased from where BeginBlend found them. isTouched tells what was
 * applied since the last Commit, and isTakenOver whether the rest value is ours to give back.
 * Objects may die at any time, so the life token is checked before an address is used.
 */
#include "engine/animation/Pose.h"

#include "engine/math/Scalar.h"
#include "engine/scene/Component.h"

namespace vusk::engine {

Pose::Pose(const AnimatorController& controller, const Node& root, std::vector<std::string>& problems) {
    m_numbers.reserve(static_cast<std::size_t>(controller.numberCount));
    m_switches.reserve(controller.properties.size() - static_cast<std::size_t>(controller.numberCount));
    for (const AnimatedProperty& property : controller.properties) {
        const Target target = FindTarget(property, root);
        if (!target.object && !property.isOptional) {
            const std::string component = property.componentType ? " with a " + property.componentType->name : "";
            problems.push_back(property.where + ": " + root.Path() + " has no node " + property.path + component);
        }
        // A property that was not found still gets its entry, or the states' target indices would
        // be off for all that follow. A channel counts floats from the field's start, so channel 2
        // lies two floats in.
        if (property.channel) {
            m_numbers.push_back({target, target.object
                                             ? static_cast<float*>(target.field->In(target.object)) + *property.channel
                                             : nullptr});
        } else {
            m_switches.push_back({target, property.field->ops->create()});
        }
    }
}

Pose::Target Pose::FindTarget(const AnimatedProperty& property, const Node& root) {
    Node* node = root.Find(property.path);
    if (!node) {
        return {};
    }
    if (!property.componentType) {
        return {node->Token(), node, property.field};
    }
    // The first component that is of the type, or derives from it, is taken.
    for (Component* component : node->Components()) {
        if (component->GetType().IsA(*property.componentType)) {
            // A subclass may hold the field at another offset.
            return {component->Token(), component->Address(), component->GetType().FindField(property.field->name)};
        }
    }
    return {};
}

void Pose::Apply(const AnimatorController::State& state, float time, float weight) {
    const std::vector<NumberTrack>& tracks = state.clip.numberTracks;
    const int* targets = state.numberTargets.data();
    const std::size_t count = tracks.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The targets and the curves' keys lie apart on the heap, and the walk would wait for each in turn.
        if (i + 1 < count) {
            __builtin_prefetch(&m_numbers[static_cast<std::size_t>(targets[i + 1])]);
            tracks[i + 1].curve.Prefetch();
        }
        Apply(m_numbers[static_cast<std::size_t>(targets[i])], tracks[i], time, weight);
    }
    // Switches cannot be mixed, so a layer sets them only from half weight up. Below that, what
    // lower layers chose stands.
    if (weight >= 0.5f) {
        for (std::size_t i = 0; i < state.clip.switchTracks.size(); ++i) {
            Apply(m_switches[static_cast<std::size_t>(state.switchTargets[i])], state.clip.switchTracks[i], time);
        }
    }
}

inline void Pose::Apply(Number& number, const NumberTrack& track, float time, float weight) {
    // The rest value is read at the first touch, not at construction, so it includes what code has
    // set until then. Setting blendStart too lets a number that joins in the middle of a blend
    // ease from what it shows.
    if (!number.isTakenOver) {
        if (!number.life.IsAlive()) {
            return;
        }
        number.isTakenOver = true;
        number.rest = number.blendStart = *number.address;
    }
    // The first layer to touch a number builds on its rest value, later ones on the result so far.
    // If that is 10, an Add track at 4 with weight 0.5 makes 14, then goes halfway there, to 12.
    const float below = std::exchange(number.isTouched, true) ? number.value : number.rest;
    float value = track.curve.Evaluate(time);
    if (track.mode == NumberTrack::Mode::Add) {
        value += below;
    } else if (track.mode == NumberTrack::Mode::Multiply) {
        value *= below;
    }
    number.value = weight < 1 ? LerpUnclamped(below, value, weight) : value;
}

void Pose::Apply(Switch& target, const SwitchTrack& track, float time) {
    if (!target.life.IsAlive()) {
        return;
    }
    if (!std::exchange(target.isTakenOver, true)) {
        target.field->ops->assign(target.rest.get(), target.field->In(target.object));
    }
    target.isTouched = true;
    // The last key at or before `time` wins, and the first also holds before its own time. With
    // keys at 0, 1 and 2, a time of 1.5 picks the one at 1. This needs at least one key, in order
    // of time. Only a pointer to the key's value is kept.
    target.value = track.keys.front().value.get();
    for (const SwitchTrack::Key& key : track.keys) {
        if (key.time <= time) {
            target.value = key.value.get();
        }
    }
}

// Starts from the values now in the objects, so a blend that interrupts another does not jump.
// With 0 seconds, the next Commit cuts to the new values.
void Pose::BeginBlend(float seconds) {
    m_blendTime = 0;
    m_blendLength = seconds;
    for (Number& number : m_numbers) {
        if (number.life.IsAlive()) {
            number.blendStart = *number.address;
        }
    }
    // A state that is entered again shows its values again, whatever code has set since.
    for (Switch& target : m_switches) {
        target.shown = nullptr;
    }
}

void Pose::Commit(float step) {
    m_blendTime = std::min(m_blendTime + step, m_blendLength);
    // Only a running blend is divided by its length, which may be 0. After 0.1 of 0.2 seconds,
    // Smooth gives 0.5.
    const float blended = IsBlending() ? Ease(Easing::Smooth, m_blendTime / m_blendLength) : 1;
    const std::size_t count = m_numbers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // What a number drives lies in its node or component, elsewhere on the heap.
        if (i + 2 < count) {
            __builtin_prefetch(m_numbers[i + 2].address, 1);
        }
        Number& number = m_numbers[i];
        // A number that no clip has taken over is left alone, so code is free to set it.
        if (number.isTakenOver && number.life.IsAlive()) {
            Commit(number, blended);
        }
    }
    for (Switch& target : m_switches) {
        if (target.isTakenOver && target.life.IsAlive()) {
            Commit(target);
        }
    }
}

inline void Pose::Commit(Number& number, float blended) {
    const bool isTouched = std::exchange(number.isTouched, false);
    // A number that no clip touches any longer heads for its rest value. It stays taken over until
    // the blend is done, as it would otherwise stop partway.
    float value = isTouched ? number.value : number.rest;
    if (blended < 1) {
        value = LerpUnclamped(number.blendStart, value, blended);
    } else {
        number.isTakenOver = isTouched;
    }
    // An unchanged value raises no change callback.
    if (std::exchange(*number.address, value) != value) {
        number.Changed();
    }
}

// Switches change at once, even during a blend. Pointers are compared, not contents, so a value is
// assigned when another key takes over, and what code sets in between stays until then.
void Pose::Commit(Switch& target) {
    target.isTakenOver = std::exchange(target.isTouched, false);
    const void* value = target.isTakenOver ? target.value : target.rest.get();
    if (std::exchange(target.shown, value) != value) {
        target.field->ops->assign(target.field->In(target.object), value);
        target.Changed();
    }
}

// Ends any blend and forgets what the switches show, then commits with nothing applied, which
// sends all that is taken over back to rest. It must therefore not come between an Apply and its
// Commit.
void Pose::Release() {
    BeginBlend(0);
    Commit(0);
}

} // namespace vusk::engine
