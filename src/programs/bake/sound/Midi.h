#pragma once

#include <string_view>

namespace vusk::bake {

/// The length in seconds of a MIDI file with one tempo, to the nearest eighth note: where a loop must wrap.
/// Throws when the file is cut short or the tempo changes.
double MidiLength(std::string_view midi);

} // namespace vusk::bake
