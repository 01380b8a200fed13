#pragma once

#include "engine/animation/AnimationCurve.h"

namespace vusk::engine {

/// Something that a track drives: a whole field, or one number within it.
struct AnimatedProperty {
    std::string path;
    const TypeInfo* componentType = nullptr; ///< Null for a field of the node itself.
    const FieldInfo* field = nullptr;
    std::optional<int> channel; ///< Which float of the field. Empty for a value that cannot blend.
    bool isOptional = false;
    std::string where; ///< File and line, for messages.

    bool IsSameAs(const AnimatedProperty& other) const {
        return path == other.path && componentType == other.componentType && field == other.field &&
               channel == other.channel;
    }
};

/// Moves one number.
struct NumberTrack {
    enum class Mode : std::uint8_t { Replace, Add, Multiply };

    AnimationCurve curve;
    Mode mode = Mode::Replace;
    int property = 0;
};

/// Switches a field of any type from value to value.
struct SwitchTrack {
    struct Key {
        float time;
        std::shared_ptr<const void> value;
    };

    std::vector<Key> keys;
    int property = 0;
};

/// A call of an action on every component of a node that has it.
struct ClipEvent {
    float time = 0;
    std::string path;
    std::string action;
    std::string argument;
    bool isOptional = false;
    std::string where;
};

/// A stretch of movement, and the events along it.
struct AnimationClip {
    /// Changes what a map with the keys of a clip names, and leaves the rest. Throws ContentError.
    void Read(const ContentValue& written);
    static bool IsClipKey(std::string_view key);

    float length = 0;
    bool loops = false;
    bool startsAtRandom = false;
    std::vector<AnimatedProperty> properties; ///< Tracks refer to these by index.
    std::vector<NumberTrack> numberTracks;
    std::vector<SwitchTrack> switchTracks;
    std::vector<ClipEvent> events; ///< In the order of time.
};

} // namespace vusk::engine
