/*
 * Bakes music scores and effects into sound files, with an index of their lengths. BakeSound
 * gathers a name and a recipe for each clip, lets the cache fill in the results and then unpacks
 * them into the output folder. Music goes through BakeScore, from score to MIDI to samples.
 * Effects go through BakeEffect, where an EffectMixer renders the layers and calls itself for a
 * layer that uses another effect. Both end by setting the loudness and packing the clip.
 */
#include "programs/bake/sound/SoundBaker.h"

#include "programs/bake/BakeError.h"
#include "programs/bake/OutputFolder.h"
#include "programs/bake/sound/EffectBook.h"
#include "programs/bake/sound/Midi.h"

#include <cmath>
#include <fmt/format.h>

namespace vusk::bake {
namespace {

/// Change this with anything here that changes how a clip sounds.
constexpr std::string_view VERSION = "sound 1";

// In decibels: -19 is a factor of about 0.11, held against the loudest 10 seconds of the piece.
constexpr float MUSIC_LOUDNESS = -19;
constexpr double MUSIC_WINDOW = 10;
/// About the time over which the ear adds up a short sound.
constexpr double EFFECT_WINDOW = 0.1;

/// What the cache keeps of a clip: its length on a line, then its file.
std::string Pack(const Studio& studio, const Signal& signal) {
    // The length comes first because the encoded file may itself contain line breaks: the first
    // one always ends the length.
    return fmt::format("{:.6f}\n{}", signal.Seconds(), studio.Encode(signal));
}

std::string BakeScore(const Path& file, const std::string& score) try {
    const Studio studio;
    const std::string midi = studio.Arrange(score);
    Signal signal = studio.Perform(midi);
    // This must be a whole line with another before it. Any other score is a loop, and its length
    // is taken from the same MIDI data that was performed.
    if (score.find("\nN:once\n") != std::string::npos) {
        signal.Trim();
    } else {
        signal.Fold(MidiLength(midi));
    }
    signal.SetLoudness(MUSIC_LOUDNESS, MUSIC_WINDOW);
    return Pack(studio, signal);
} catch (const std::exception& error) {
    throw BakeError(file, error.what());
}

// A note without a length is a quarter, so the tempo is 60 / secondsPerNote, rounded to whole
// beats per minute: 0.25 gives 240, while 0.35 gives 171 and thus notes of about 0.351 seconds.
std::string Phrase(const std::string& setUp, double secondsPerNote, const std::string& notes) {
    return fmt::format("X:1\nM:none\nL:1/4\nQ:1/4={}\nK:C\n%%propagate-accidentals not\n%%MIDI beat 100 100 100 1\n"
                       "{}\n%%MIDI control 91 36\n{}\n",
                       std::lround(60 / secondsPerNote), setUp, notes);
}

// The arguments are a program, the seconds per note and the notes. ParseLayer asks for at least
// three, so there is a note to play.
std::string NotesScore(const Words& words) {
    return Phrase("%%MIDI program " + words[0], std::stod(words[1]),
                  fmt::to_string(fmt::join(words.begin() + 2, words.end(), " ")));
}

// Channel 10 is the percussion channel of General MIDI. The note C stands for the wanted drum and
// is held for two beats of a second each.
std::string DrumScore(const Words& words) {
    return Phrase("%%MIDI channel 10\n%%MIDI drummap C " + words[0], 1, "C2");
}

/// Mixes effects from their layers.
class EffectMixer {
public:
    EffectMixer(const EffectBook& book, const Studio& studio) : m_book(book), m_studio(studio) {}

    Signal Mix(const Effect& effect) {
        Signal mix;
        for (const Layer& layer : effect.layers) {
            // A layer is rendered once, however many starts it has. `mix` has a single channel, so
            // the sound must have one too.
            const Signal sound = Render(layer, effect.file);
            for (const double start : layer.starts) {
                mix.Mix(sound, start);
            }
        }
        return mix;
    }

private:
    // The envelope covers whatever the sox effects add, such as a tail. Trimming follows because
    // the envelope changes what is inaudible, and the peak is set last because the steps before it
    // change the level.
    Signal Render(const Layer& layer, const Path& file) try {
        Signal sound = m_studio.Process(Source(layer), layer.soxEffects);
        sound.Shape(layer.envelope);
        sound.Trim();
        sound.SetPeak(layer.decibels);
        return sound;
    } catch (const BakeError&) {
        // An error from a layer inside a used effect already names its own file and line, which
        // the handler below would replace with those of the outer layer.
        throw;
    } catch (const std::exception& error) {
        throw BakeError(file, layer.line, error.what());
    }

    Signal Source(const Layer& layer) {
        switch (layer.kind) {
        case Layer::Kind::Notes: return m_studio.Perform(m_studio.Arrange(NotesScore(layer.arguments)));
        case Layer::Kind::Drum: return m_studio.Perform(m_studio.Arrange(DrumScore(layer.arguments)));
        // Just the layers of the used effect are mixed here: its own loudness and loop do not
        // apply, and Render sets a new peak. The recursion ends because ReadEffects has refused
        // circles.
        case Layer::Kind::Use: return Mix(m_book.at(layer.arguments[0]));
        case Layer::Kind::Synth: break;
        }
        return m_studio.Synthesise(layer.arguments);
    }

    const EffectBook& m_book;
    const Studio& m_studio;
};

std::string BakeEffect(const EffectBook& book, const std::string& name) {
    const Effect& effect = book.at(name);
    if (effect.layers.empty()) {
        throw BakeError(effect.file, name + " has no layers");
    }
    const Studio studio;
    Signal signal = EffectMixer(book, studio).Mix(effect);
    // A loop is folded but not trimmed, as ramps at both ends would leave a dip wherever it wraps.
    if (effect.loopSeconds > 0) {
        signal.Fold(effect.loopSeconds);
    } else {
        signal.Trim();
    }
    signal.SetLoudness(effect.loudness, EFFECT_WINDOW);
    return Pack(studio, signal);
}

} // namespace

// `names` and `recipes` run in step: the clip at one index has its name in the first and its key
// in the second. The key of a score holds its text but not its file name, so a renamed score keeps
// its key.
void BakeSound(const Path& sound, const Path& baked, const Cache& cache) {
    std::vector<std::string> names;
    std::vector<Recipe> recipes;
    // The music takes longest, so it goes first.
    for (const Path& file : FindFiles(sound / "music", ".abc")) {
        const std::string score = ReadFile(file);
        names.push_back("music/" + file.stem().string());
        recipes.push_back({Cache::Key({VERSION, score}), [file, score] { return BakeScore(file, score); }});
    }
    const EffectBook book = ReadEffects(sound / "effects");
    for (const auto& [name, effect] : book) {
        names.push_back(name);
        recipes.push_back(
            {Cache::Key({VERSION, effect.fingerprint}), [&book, name] { return BakeEffect(book, name); }});
    }
    // The effect recipes refer to `book`, so they must not be run after this function returns.
    cache.Fill("sounds", recipes);

    OutputFolder output(baked);
    std::string index;
    for (size_t clip = 0; clip < names.size(); ++clip) {
        const std::string packed = cache.Load(recipes[clip].key);
        // "1.250000", a line break and the file: the part before the break goes into the index,
        // the part after it into the .ogg file.
        const size_t lineEnd = packed.find('\n');
        output.Write(names[clip] + ".ogg", std::string_view(packed).substr(lineEnd + 1));
        index += fmt::format("{}: {}\n", names[clip], packed.substr(0, lineEnd));
    }
    // An empty YAML document would be read as null, so an index without clips is written as an
    // empty map.
    output.Write("clips.yaml", index.empty() ? "{}\n" : index);
    output.RemoveStale();
}

} // namespace vusk::bake
