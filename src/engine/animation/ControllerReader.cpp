/*
 * Builds a controller from written content, which is either a state machine or a single clip that
 * becomes the only state. With "from", the other controller is copied first, and what is written
 * then changes its states and layers in place by name or adds new ones. The order matters:
 * parameters come before the conditions that name them, all states of a layer before its
 * transitions, and GatherProperties last, since it numbers the targets from the finished clips.
 */
#include "engine/animation/ControllerReader.h"

#include "base/Numbers.h"
#include "base/Strings.h"
#include "engine/animation/WrittenKeys.h"

#include <algorithm>

namespace vusk::engine {
namespace {

using Condition = AnimatorController::Condition;
using Layer = AnimatorController::Layer;
using Parameter = AnimatorController::Parameter;
using State = AnimatorController::State;
using Transition = AnimatorController::Transition;

// With `holdsClip`, keys that AnimationClip knows pass as well. The first unknown key fails at its
// own place in the content.
void AllowKeys(const ContentValue& written, std::initializer_list<std::string_view> keys, bool holdsClip = false) {
    for (const auto& [key, value] : written.Entries()) {
        if (std::find(keys.begin(), keys.end(), key.Text()) == keys.end() &&
            !(holdsClip && AnimationClip::IsClipKey(key.Text()))) {
            key.Fail("unknown key " + key.Text());
        }
    }
}

// Names pile up only while nothing matches, so a failure can list all the choices.
template <class Value>
Value Choose(std::string_view word, std::initializer_list<std::pair<std::string_view, Value>> choices,
             const ContentValue& where) {
    std::vector<std::string> names;
    for (const auto& [name, value] : choices) {
        if (name == word) {
            return value;
        }
        names.emplace_back(name);
    }
    where.Fail(std::string(word) + " is not one of " + Join(names, ", "));
}

Asset<AnimatorController> LoadOther(std::string_view name, const ContentValue& where) {
    return where.Blame([&] { return LoadAsset<AnimatorController>(name); });
}

// The index is into the states read so far, so transitions may be resolved only once the layer's
// states are all there.
int StateIndex(const Layer& layer, std::string_view name, const ContentValue& where) {
    const std::optional<int> index = layer.FindState(name);
    if (!index) {
        where.Fail("there is no state called " + std::string(name));
    }
    return *index;
}

/// The clip of "State", "folder/File" or "folder/File:State".
AnimationClip SharedClip(const Layer& layer, const ContentValue& written) {
    // States of this layer, inherited ones included, win over files. Only states read before this
    // one can be found, so the order of writing counts.
    if (const std::optional<int> index = layer.FindState(written.Text())) {
        return layer.states[*index].clip;
    }
    // "folder/File:Run" takes the clip of Run, and "folder/File" that of the first state in the
    // file's first layer.
    const std::vector<std::string> parts = Split(written.Text(), ':');
    const Layer& other = LoadOther(parts.front(), written)->layers.front();
    return other.states[parts.size() > 1 ? StateIndex(other, parts[1], written) : 0].clip;
}

std::vector<StateBehaviours::Factory> ReadBehaviours(const ContentValue& written) {
    std::vector<StateBehaviours::Factory> factories;
    for (const ContentValue& name : written.Items()) {
        factories.push_back(StateBehaviours::Find(name.Text()));
        if (!factories.back()) {
            name.Fail("there is no state behaviour called " + name.Text());
        }
    }
    return factories;
}

/// Reads all of a state but its transitions, which may lead to states further down.
void ReadState(Layer& layer, std::string_view name, const ContentValue& written) {
    AllowKeys(written, {"clip", "on", "next", "speed", "blend", "behaviours"}, true);
    const ContentValue* clip = written.Find("clip");
    // Looked up before a new state joins the layer, so that a clip named like its own state leads
    // to the file and not to the empty state.
    std::optional<AnimationClip> shared = clip ? std::optional(SharedClip(layer, *clip)) : std::nullopt;

    // A known state is changed where it stands, so transitions that hold its index still lead to
    // it. What is not written keeps its inherited value.
    const std::optional<int> inherited = layer.FindState(name);
    State& state = inherited ? layer.states[*inherited] : layer.states.emplace_back();
    state.name = name;
    state.id = name;
    if (shared) {
        state.clip = std::move(*shared);
    }
    // Read into the shared or inherited clip, not into a fresh one.
    state.clip.Read(written);
    if (const ContentValue* speed = written.Find("speed")) {
        state.speed = ReadNonNegative(*speed);
    }
    if (const ContentValue* blend = written.Find("blend")) {
        state.blend = ReadNonNegative(*blend);
    }
    if (const ContentValue* behaviours = written.Find("behaviours")) {
        // Replaces the inherited list instead of adding to it.
        state.behaviours = ReadBehaviours(*behaviours);
    }
}

// Takes three forms: "grounded" tests for not 0, "not grounded" for 0, and "count > 3" compares
// with a whole number.
Condition ReadCondition(const AnimatorController& controller, std::string_view text, const ContentValue& where) {
    using enum Condition::Test;
    const std::vector<std::string> words = SplitNonEmpty(text, " ");
    const bool isNegated = words.size() == 2 && words[0] == "not";
    const std::optional<int> operand = words.size() == 3 ? ParseInt(words[2]) : std::nullopt;
    // Empty text fails here too, so there is a first word below. So do three words whose last is
    // not a whole number.
    if (words.size() != 1 && !isNegated && !operand) {
        where.Fail("cannot read the condition " + std::string(text));
    }
    const std::string& name = words[isNegated ? 1 : 0];
    const std::optional<int> parameter = controller.FindParameter(name);
    if (!parameter) {
        where.Fail("there is no parameter called " + name);
    }
    if (operand) {
        return {*parameter,
                Choose<Condition::Test>(words[1], {{"=", Equal}, {"!=", NotEqual}, {"<", Less}, {">", Greater}}, where),
                *operand};
    }
    // Bools and triggers are stored as 0 or 1, so a bare name holds for any value but 0.
    return {*parameter, isNegated ? Equal : NotEqual, 0};
}

std::vector<Transition> ReadTransitions(const AnimatorController& controller, const Layer& layer,
                                        const ContentValue& written) {
    std::vector<Transition> transitions;
    for (const auto& [key, target] : written.Entries()) {
        Transition& transition = transitions.emplace_back();
        transition.target = StateIndex(layer, target.Text(), target);
        // "grounded and count > 3 and end" becomes "grounded&count > 3&end", which gives two
        // conditions and the wait for the end.
        for (const std::string& text : Split(Replace(key.Text(), " and ", "&"), '&')) {
            if (text == "end") {
                transition.waitsForEnd = true;
            } else {
                const Condition& condition = transition.conditions.emplace_back(ReadCondition(controller, text, key));
                // A bare trigger name reads as NotEqual and marks the transition; "not jump" reads
                // as Equal and does not.
                transition.usesTrigger |= controller.parameters[condition.parameter].kind == Parameter::Kind::Trigger &&
                                          condition.test == Condition::Test::NotEqual;
            }
        }
    }
    return transitions;
}

void ReadExits(const AnimatorController& controller, const Layer& layer, State& state, const ContentValue& written) {
    if (const ContentValue* on = written.Find("on")) {
        // A written "on" replaces all inherited transitions. Without it they stay.
        state.transitions = ReadTransitions(controller, layer, *on);
    }
    if (const ContentValue* next = written.Find("next")) {
        // Transitions without conditions wait only for the end, as "next" does, so the new one
        // takes their place. It goes last, behind those with conditions.
        std::erase_if(state.transitions, [](const Transition& inherited) { return inherited.conditions.empty(); });
        state.transitions.push_back(
            {.conditions = {}, .target = StateIndex(layer, next->Text(), *next), .waitsForEnd = true});
    }
}

void ReadLayer(const AnimatorController& controller, Layer& layer, const ContentValue& written) {
    if (const ContentValue* states = written.Find("states")) {
        for (const auto& [name, state] : states->Entries()) {
            ReadState(layer, name.Text(), state);
        }
        // A second pass, because exits may lead forwards or in a circle: Idle may lead to Run and
        // Run back to Idle, whichever is written first.
        for (const auto& [name, state] : states->Entries()) {
            ReadExits(controller, layer, layer.states[StateIndex(layer, name.Text(), name)], state);
        }
    }
    // Keeps the rule that a layer has a first state, on which index 0 relies. An inherited layer
    // passes without writing any states.
    if (layer.states.empty()) {
        written.Fail("there are no states");
    }
    if (const ContentValue* any = written.Find("any")) {
        layer.fromAnyState = ReadTransitions(controller, layer, *any);
    }
    if (const ContentValue* blend = written.Find("blend")) {
        layer.blend = ReadNonNegative(*blend);
    }
    if (const ContentValue* weight = written.Find("weight")) {
        // A weight of 2.5 becomes 1.
        layer.weight = std::min(ReadNonNegative(*weight), 1.0f);
    }
}

void ReadParameters(AnimatorController& controller, const ContentValue& written) {
    using enum Parameter::Kind;
    for (const auto& [name, kind] : written.Entries()) {
        // Inherited parameters are in the list already, so repeating one of them fails as well.
        // New ones go to the end, which keeps the indices in inherited conditions right.
        if (controller.FindParameter(name.Text())) {
            name.Fail("there is a parameter called " + name.Text() + " already");
        }
        controller.parameters.push_back(
            {name.Text(),
             Choose<Parameter::Kind>(kind.Text(), {{"trigger", Trigger}, {"bool", Bool}, {"int", Int}}, kind)});
    }
}

void ReadStateMachine(AnimatorController& controller, const ContentValue& written) {
    AllowKeys(written, {"from", "parameters", "states", "any", "blend", "layers"});
    if (const ContentValue* from = written.Find("from")) {
        // Copies the whole controller, so that changes do not reach the shared asset. It
        // overwrites everything, so it must come before the other keys.
        controller = *LoadOther(from->Text(), *from);
    }
    if (const ContentValue* parameters = written.Find("parameters")) {
        ReadParameters(controller, *parameters);
    }
    // The keys at the top describe the first layer. "weight" is not among them.
    ReadLayer(controller, controller.layers.front(), written);
    if (const ContentValue* layers = written.Find("layers")) {
        for (const auto& [name, writtenLayer] : layers->Entries()) {
            AllowKeys(writtenLayer, {"states", "any", "blend", "weight"});
            const std::optional<int> inherited = controller.FindLayer(name.Text());
            // ReadLayer gets this reference along with the controller that owns it, so nothing
            // below may add a layer while it runs.
            Layer& layer = inherited ? controller.layers[*inherited] : controller.layers.emplace_back();
            layer.name = name.Text();
            ReadLayer(controller, layer, writtenLayer);
        }
    }
}

// Gives the property's index in `all`, adding it if it is new. A later use replaces an optional
// entry in the same slot, so one use that requires the property makes it required for the whole
// controller.
int SlotFor(std::vector<AnimatedProperty>& all, const AnimatedProperty& property) {
    auto known =
        std::find_if(all.begin(), all.end(), [&](const AnimatedProperty& other) { return other.IsSameAs(property); });
    if (known == all.end()) {
        known = all.insert(all.end(), property);
    } else if (known->isOptional) {
        *known = property;
    }
    return static_cast<int>(known - all.begin());
}

void GatherProperties(AnimatorController& controller) {
    // A controller copied through "from" brings its old list, which may no longer fit the clips.
    controller.properties.clear();
    // Holds one list for each state, in the order of this walk. The walk further down steps
    // through the lists with an iterator and must visit layers and states in the same order.
    std::vector<std::vector<int>> slots;
    for (Layer& layer : controller.layers) {
        for (const State& state : layer.states) {
            std::vector<int>& ofState = slots.emplace_back();
            for (const AnimatedProperty& property : state.clip.properties) {
                ofState.push_back(SlotFor(controller.properties, property));
            }
        }
    }
    // Numbers and switches are counted apart, in the order of the controller's properties, so that a track reaches
    // its target in a pose with one look-up.
    std::vector<int> places;
    int switchCount = 0;
    controller.numberCount = 0;
    for (const AnimatedProperty& property : controller.properties) {
        // Properties with a channel, without one, and with one get the places 0, 0 and 1, and
        // numberCount ends at 2.
        places.push_back(property.channel ? controller.numberCount++ : switchCount++);
    }
    auto ofState = slots.begin();
    for (Layer& layer : controller.layers) {
        for (State& state : layer.states) {
            // Inherited states arrive with these lists filled, so adding to them would put every
            // place out of step with its track.
            state.numberTargets.clear();
            state.switchTargets.clear();
            for (const NumberTrack& track : state.clip.numberTracks) {
                // Goes from the clip's own property index to the controller's, and from there to
                // the place. If a clip's property 0 is the controller's property 2, and that is
                // the second number, the target is 1.
                state.numberTargets.push_back(places[(*ofState)[track.property]]);
            }
            for (const SwitchTrack& track : state.clip.switchTracks) {
                state.switchTargets.push_back(places[(*ofState)[track.property]]);
            }
            ++ofState;
        }
    }
}

} // namespace

std::shared_ptr<AnimatorController> ReadController(const ContentValue& written, std::string_view clipName) {
    const auto controller = std::make_shared<AnimatorController>();
    // The first layer must exist before either branch, since both use front().
    controller->layers.emplace_back();
    if (written.Find("states") || written.Find("from")) {
        ReadStateMachine(*controller, written);
    } else {
        ReadState(controller->layers.front(), clipName, written);
    }
    // Runs for a single clip too, as its tracks need targets just the same.
    GatherProperties(*controller);
    return controller;
}

} // namespace vusk::engine
