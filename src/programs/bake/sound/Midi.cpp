/*
 * Works out how long a MIDI file lasts by adding up the waiting times in its tracks. A Reader
 * shrinks from the front as it is read, so each call carries on where the last one stopped, and a
 * chunk becomes a Reader of its own. The longest track sets the length, and the tempo found in one
 * track carries over to the next.
 */
#include "programs/bake/sound/Midi.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vusk::bake {
namespace {

constexpr unsigned META_EVENT = 0xFF;
constexpr unsigned SET_TEMPO = 0x51;

/// Takes big-endian numbers off the front of some bytes.
struct Reader {
    std::string_view rest;

    Reader Take(size_t count) {
        if (count > rest.size()) {
            throw std::runtime_error("the MIDI file is cut short");
        }
        const Reader taken{rest.substr(0, count)};
        rest.remove_prefix(count);
        return taken;
    }

    unsigned Fixed(size_t count) {
        unsigned value = 0;
        for (const char byte : Take(count).rest) {
            value = value << 8 | static_cast<unsigned char>(byte);
        }
        return value;
    }

    // Seven bits come from each byte, and a set top bit means that another follows: 0x81 0x48
    // gives 1 * 128 + 72 = 200.
    unsigned Variable() {
        unsigned value = 0;
        for (unsigned byte = 0x80; byte & 0x80;) {
            byte = Fixed(1);
            value = value << 7 | (byte & 0x7F);
        }
        return value;
    }

    Reader Chunk() {
        Take(4);
        return Take(Fixed(4));
    }
};

/// Gives the track's length in ticks. abc2midi writes every status byte, and no system messages.
unsigned ReadTrack(Reader track, unsigned& microsecondsPerQuarter) {
    unsigned ticks = 0;
    while (!track.rest.empty()) {
        ticks += track.Variable();
        const unsigned status = track.Fixed(1);
        if (status != META_EVENT) {
            // Program changes (0xC0) and channel pressure (0xD0) carry one data byte, the other
            // channel messages two.
            const bool hasOneOperand = status >= 0xC0 && status < 0xE0;
            track.Take(hasOneOperand ? 1 : 2);
            continue;
        }
        const unsigned kind = track.Fixed(1);
        Reader data = track.Take(track.Variable());
        if (kind == SET_TEMPO) {
            const unsigned tempo = data.Fixed(3);
            // At tick 0 the tempo may be set freely; later it may only be repeated, since a single
            // tempo converts the whole length.
            if (ticks > 0 && tempo != microsecondsPerQuarter) {
                throw std::runtime_error("a piece that loops must keep its tempo");
            }
            microsecondsPerQuarter = tempo;
        }
    }
    return ticks;
}

} // namespace

double MidiLength(std::string_view midi) {
    Reader file{midi};
    Reader header = file.Chunk();
    header.Take(4);
    const double ticksPerQuarter = header.Fixed(2);

    unsigned microsecondsPerQuarter = 500'000;
    unsigned ticks = 0;
    while (!file.rest.empty()) {
        ticks = std::max(ticks, ReadTrack(file.Chunk(), microsecondsPerQuarter));
    }
    // With 480 ticks per quarter, 3850 ticks are 16.04 eighths, which round to 16, or 8 quarters:
    // 4 seconds at the default tempo. A few stray ticks thus do not shift the loop.
    const double quarters = std::round(2 * ticks / ticksPerQuarter) / 2;
    return quarters * microsecondsPerQuarter / 1e6;
}

} // namespace vusk::bake
