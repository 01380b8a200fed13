#pragma once

#include "engine/animation/AnimatorController.h"

namespace vusk::engine {

/// A controller's properties, found in one tree. Clips are laid over the rest pose, and the result is written out.
///
/// A property is taken over when a clip first touches it, and gets its value back once none does any longer. Those
/// whose object has been destroyed are passed over.
class Pose {
public:
    /// What is needed but cannot be found is added to `problems`, with file and line, and left out.
    Pose(const AnimatorController& controller, const Node& root, std::vector<std::string>& problems);

    /// Lays a state's clip, `time` seconds in, over what has been applied since the last Commit.
    void Apply(const AnimatorController::State& state, float time, float weight);

    /// Eases from what is shown now into whatever is applied during the next `seconds`.
    void BeginBlend(float seconds);
    bool IsBlending() const { return m_blendTime < m_blendLength; }

    /// Writes what has been applied, `step` seconds after the last time.
    void Commit(float step);

    /// Gives every property its rest value back.
    void Release();

    /// Asks for the targets to be brought near, for a step that will write them soon.
    void Prefetch() const { __builtin_prefetch(m_numbers.data()); }

private:
    struct Target {
        LifeToken life; ///< Never alive for a property that was not found.
        void* object = nullptr;
        const FieldInfo* field = nullptr;
        bool isTouched = false; ///< Since the last Commit.
        bool isTakenOver = false;

        void Changed() const {
            if (field->changed) {
                field->changed(object);
            }
        }
    };

    struct Number : Target {
        float* address = nullptr;
        float rest = 0;
        float value = 0;
        float blendStart = 0;
    };

    struct Switch : Target {
        std::shared_ptr<void> rest;
        const void* value = nullptr;
        const void* shown = nullptr;
    };

    static Target FindTarget(const AnimatedProperty& property, const Node& root);
    static void Apply(Number& number, const NumberTrack& track, float time, float weight);
    static void Apply(Switch& target, const SwitchTrack& track, float time);
    static void Commit(Number& number, float blended);
    static void Commit(Switch& target);

    /// In the order of the controller's properties, as its states' targets count them.
    std::vector<Number> m_numbers;
    std::vector<Switch> m_switches;
    float m_blendTime = 0;
    float m_blendLength = 0;
};

} // namespace vusk::engine
