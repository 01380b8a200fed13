/*
 * Reads effect files line by line into a book, then completes each effect's fingerprint with those
 * of the effects it uses. An EffectFile expands the defined words of a line, and ReadLine then
 * treats it as a definition, the head of an effect or a layer of the current effect. Uses are
 * looked up only after all files are read, so an effect may use one that comes later. ReadEffects
 * thereby also proves that every use leads somewhere and that none runs in a circle.
 */
#include "programs/bake/sound/EffectBook.h"

#include "programs/bake/BakeError.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <sstream>

namespace vusk::bake {
namespace {

struct LayerWord {
    std::string_view word;
    Layer::Kind kind;
    Envelope envelope;
    size_t leastArguments;
};

constexpr LayerWord LAYER_WORDS[] = {
    {"hit", Layer::Kind::Synth, Envelope::Hit, 2},   {"swell", Layer::Kind::Synth, Envelope::Swell, 2},
    {"rise", Layer::Kind::Synth, Envelope::Rise, 2}, {"notes", Layer::Kind::Notes, Envelope::Flat, 3},
    {"drum", Layer::Kind::Drum, Envelope::Flat, 1},  {"use", Layer::Kind::Use, Envelope::Flat, 1},
};

// The whole text must be a number: "1.5s" is refused because parsing stops before the end.
// from_chars takes no leading plus sign either.
double Number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error != std::errc() || end != text.end()) {
        throw std::runtime_error(fmt::format("'{}' is not a number", text));
    }
    return value;
}

// "0,0.25" gives two starts. An empty item between commas is refused by Number, but a comma at the
// very end is ignored, because getline finds nothing after it.
std::vector<double> Starts(const std::string& list) {
    std::vector<double> starts;
    std::istringstream stream(list);
    for (std::string item; std::getline(stream, item, ',');) {
        if (starts.emplace_back(Number(item)) < 0) {
            throw std::runtime_error("a layer cannot start before its effect");
        }
    }
    return starts;
}

// For "0,0.2 -6 use ui/click | reverb 20" the count before the bar is 4, which leaves one
// argument, "ui/click", and the effects "reverb 20". Without a bar, `bar` is the end and there are
// no effects. With fewer than three words the lookup gets an empty word and fails, so `count - 3`
// is not reached and cannot wrap around.
Layer ParseLayer(const Words& words, long line) {
    const auto bar = std::ranges::find(words, "|");
    const size_t count = bar - words.begin();
    const auto known = std::ranges::find(LAYER_WORDS, count > 2 ? words[2] : "", &LayerWord::word);
    if (known == std::end(LAYER_WORDS) || count - 3 < known->leastArguments) {
        throw std::runtime_error("expected STARTS DECIBELS hit|swell|rise|notes|drum|use ARGUMENTS");
    }
    return {.starts = Starts(words[0]),
            .decibels = static_cast<float>(Number(words[1])),
            .kind = known->kind,
            .envelope = known->envelope,
            .arguments = {words.begin() + 3, bar},
            .soxEffects = {bar == words.end() ? bar : bar + 1, words.end()},
            .line = line};
}

/// Reads one file into a book.
class EffectFile {
public:
    EffectFile(Path file, EffectBook& book) : m_file(std::move(file)), m_book(book) {}

    void Read() {
        std::istringstream stream(ReadFile(m_file));
        long line = 0;
        for (std::string text; std::getline(stream, text);) {
            ++line;
            try {
                ReadLine(Expand(text), line);
            } catch (const std::runtime_error& error) {
                throw BakeError(m_file, line, error.what());
            }
        }
    }

private:
    /// The words before any comment, with those that were defined spelled out.
    Words Expand(const std::string& text) const {
        Words words;
        std::istringstream stream(text);
        // A '#' opens a comment only at the start of a word. The words of a definition are
        // inserted without another look, which suffices because a define line is itself expanded
        // before it is stored.
        for (std::string word; stream >> word && !word.starts_with('#');) {
            const auto defined = m_definitions.find(word);
            const Words meaning = defined == m_definitions.end() ? Words{word} : defined->second;
            words.insert(words.end(), meaning.begin(), meaning.end());
        }
        return words;
    }

    void ReadLine(const Words& words, long line) {
        if (words.empty()) {
            return;
        }
        if (words[0] == "define" && words.size() > 2) {
            m_definitions["$" + words[1]] = {words.begin() + 2, words.end()};
            return;
        }
        if (words[0].ends_with(':')) {
            BeginEffect(words);
        } else if (m_effect) {
            m_effect->layers.push_back(ParseLayer(words, line));
        } else {
            throw std::runtime_error("this layer belongs to no effect");
        }
        // The fingerprint takes the expanded words, joined by single spaces. Comments and spacing
        // leave it alone, while a changed definition alters just the effects that use it.
        m_effect->fingerprint += fmt::format("{}\n", fmt::join(words, " "));
    }

    // In ambient.sfx, "hum: -20 loop 4" begins "ambient/hum" at -20 decibels with a loop of 4
    // seconds.
    void BeginEffect(const Words& words) {
        const bool loops = words.size() == 4 && words[2] == "loop";
        if (words.size() != 2 && !loops) {
            throw std::runtime_error("expected NAME: DECIBELS, and perhaps loop SECONDS");
        }
        const std::string name = m_file.stem().string() + "/" + words[0].substr(0, words[0].size() - 1);
        const auto [entry, isNew] =
            m_book.emplace(name, Effect{m_file, static_cast<float>(Number(words[1])), loops ? Number(words[3]) : 0});
        if (!isNew) {
            throw std::runtime_error(name + " is there already");
        }
        // A std::map never moves its entries, so this pointer stays good while more effects are
        // added.
        m_effect = &entry->second;
    }

    Path m_file;
    EffectBook& m_book;
    Effect* m_effect = nullptr;
    std::map<std::string, Words> m_definitions;
};

std::string DeepFingerprint(const EffectBook& book, const Effect& effect, size_t depth) {
    std::string fingerprint = effect.fingerprint;
    for (const Layer& layer : effect.layers) {
        if (layer.kind != Layer::Kind::Use) {
            continue;
        }
        const auto used = book.find(layer.arguments[0]);
        if (used == book.end()) {
            throw BakeError(effect.file, layer.line, "there is no effect " + layer.arguments[0]);
        }
        // A chain without repeats is no longer than the book, so a greater depth means that an
        // effect has come round again.
        if (depth > book.size()) {
            throw BakeError(effect.file, layer.line, used->first + " uses itself");
        }
        fingerprint += "{" + DeepFingerprint(book, used->second, depth + 1) + "}";
    }
    return fingerprint;
}

} // namespace

EffectBook ReadEffects(const Path& folder) {
    EffectBook plain;
    for (const Path& file : FindFiles(folder, ".sfx")) {
        EffectFile(file, plain).Read();
    }
    // The fingerprints are built from the untouched `plain`. Reading them from the book under
    // change would add some lines twice, depending on which effects were done first.
    EffectBook book = plain;
    for (auto& [name, effect] : book) {
        effect.fingerprint = DeepFingerprint(plain, effect, 0);
    }
    return book;
}

} // namespace vusk::bake
