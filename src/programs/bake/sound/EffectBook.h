#pragma once

#include "programs/bake/sound/Studio.h"

#include <map>

namespace vusk::bake {

/// One line of an effect: a sound, and when and how strongly it is mixed in.
struct Layer {
    enum class Kind { Synth, Notes, Drum, Use };

    std::vector<double> starts;
    float decibels = 0;
    Kind kind = Kind::Synth;
    Envelope envelope = Envelope::Flat;
    Words arguments;
    Words soxEffects;
    long line = 0;
};

struct Effect {
    Path file;
    float loudness = 0;
    double loopSeconds = 0; ///< Zero for an effect that plays once.
    std::vector<Layer> layers;
    /// Its lines, and those of the effects that it uses: all that its sound depends on.
    std::string fingerprint;
};

/// Effects by name, "FILE/NAME".
using EffectBook = std::map<std::string, Effect>;

/// Reads the .sfx files of a folder; docs/sound.md has their format. Throws a BakeError for a line that makes no
/// sense, and for an effect that uses an unknown one or itself.
EffectBook ReadEffects(const Path& folder);

} // namespace vusk::bake
