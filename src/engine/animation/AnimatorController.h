#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateBehaviours.h"

namespace vusk::engine {

/// The states, transitions and clips that animators play: an asset of content/animations, which any number share.
/// Its parts refer to each other by index.
struct AnimatorController {
    struct Parameter {
        enum class Kind { Trigger, Bool, Int };

        AnimatorId id;
        Kind kind;
    };

    struct Condition {
        enum class Test { Equal, NotEqual, Less, Greater };

        int parameter;
        Test test;
        int value;
    };

    struct Transition {
        std::vector<Condition> conditions;
        int target = 0;
        bool waitsForEnd = false;
        bool usesTrigger = false;
    };

    struct State {
        std::string name;
        AnimatorId id;
        AnimationClip clip;
        /// For each of the clip's number tracks, and for each of its switch tracks, the place of what it drives among
        /// the controller's numbers, or among its switches. A pose holds its targets in these two orders.
        std::vector<int> numberTargets;
        std::vector<int> switchTargets;
        std::vector<Transition> transitions;
        std::vector<StateBehaviours::Factory> behaviours;
        float speed = 1;
        std::optional<float> blend;
    };

    struct Layer {
        std::optional<int> FindState(AnimatorId id) const;

        std::string name;
        std::vector<State> states; ///< Never empty. The first is the one to start in.
        std::vector<Transition> fromAnyState;
        float weight = 1;
        float blend = 0;
    };

    /// Throws ContentError.
    static std::shared_ptr<AnimatorController> LoadAsset(std::string_view name);

    std::optional<int> FindParameter(AnimatorId id) const;
    std::optional<int> FindLayer(std::string_view name) const;

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    std::vector<AnimatedProperty> properties; ///< All that any state animates, each once.
    int numberCount = 0; ///< How many of the properties are numbers (those with a channel); the rest are switches.
};

/// The name of a file in content/animations, or a controller written in place.
template <>
struct Codec<Asset<AnimatorController>> {
    static void Read(Asset<AnimatorController>& controller, const ContentValue& written, const ReadContext&);
};

} // namespace vusk::engine
