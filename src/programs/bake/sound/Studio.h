#pragma once

#include "programs/bake/Files.h"
#include "programs/bake/sound/Signal.h"

namespace vusk::bake {

using Words = std::vector<std::string>;

/// Runs abc2midi, FluidSynth and SoX in a temporary folder of its own. The same input always gives the same bytes.
/// A tool that is missing, fails or complains makes the call throw, with what the tool said. One for each thread.
class Studio {
public:
    Studio();
    ~Studio();
    Studio(const Studio&) = delete;
    Studio& operator=(const Studio&) = delete;

    /// From an ABC score to the bytes of a MIDI file.
    std::string Arrange(std::string_view score) const;

    /// Plays MIDI on the General MIDI instruments, in stereo, until the room has fallen silent.
    Signal Perform(std::string_view midi) const;

    /// Takes the arguments of SoX's synth effect.
    Signal Synthesise(const Words& arguments) const;

    /// Runs a chain of SoX effects, with headroom for their boosts. The result is mono, at no particular level.
    Signal Process(Signal signal, const Words& effects) const;

    /// The bytes of an Ogg Vorbis file.
    std::string Encode(const Signal& signal) const;

private:
    std::string File(std::string_view name) const { return m_folder / name; }
    Words RawFile(std::string_view name, int channels) const;
    /// Gives what the tool printed.
    std::string Run(std::initializer_list<Words> command) const;

    Path m_folder;
};

} // namespace vusk::bake
