/*
 * Hands each step of sound making to an outside program and passes the data through files in one
 * temporary folder. A call writes its input file, Run joins the word lists and has Spawn start the
 * tool, and the output file is read back as bytes or as a Signal. The file names are fixed, so
 * calls on one Studio overwrite each other's files and must not overlap.
 */
#include "programs/bake/sound/Studio.h"

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace vusk::bake {
namespace {

const std::string RATE = std::to_string(Signal::RATE);
/// Repeatable noise, and no dither.
const Words SOX = {"sox", "-R", "-D", "-V1"};
constexpr float HEADROOM_DECIBELS = -36;

/// Tells whether the program succeeded. All that it prints goes to `log`.
bool Spawn(Words command, const std::string& log) {
    // The pointers lead into the strings of `command`, which must stay unchanged until the child
    // is spawned. The list ends in a null pointer, as for exec.
    std::vector<char*> arguments;
    for (std::string& word : command) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Order matters: stdout is opened first and stderr then duplicates it, so both share one file
    // offset and neither overwrites the other.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    // Returns its error number instead of setting errno.
    const int error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), "cannot run " + command[0]);
    }
    int status = 0;
    // A tool that was killed by a signal has no exit status and counts as failed.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

Studio::Studio() {
    std::string folder = std::filesystem::temp_directory_path() / "vusk-sound-XXXXXX";
    // Replaces the X's in place, so `folder` then holds the real name.
    if (!mkdtemp(folder.data())) {
        throw std::system_error(errno, std::generic_category(), "cannot make " + folder);
    }
    m_folder = folder;
}

Studio::~Studio() {
    // With an error code to fill, remove_all reports a failure there, where an exception would
    // leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::string Studio::Run(std::initializer_list<Words> command) const {
    Words words;
    for (const Words& part : command) {
        words.insert(words.end(), part.begin(), part.end());
    }
    const bool succeeded = Spawn(words, File("log"));
    std::string log = ReadFile(File("log"));
    if (!succeeded) {
        throw std::runtime_error(words[0] + " failed: " + log);
    }
    return log;
}

// Raw samples have no header, so format, rate and channel count must stand before the file name
// they describe.
Words Studio::RawFile(std::string_view name, int channels) const {
    return {"-t", "f32", "-r", RATE, "-c", std::to_string(channels), File(name)};
}

std::string Studio::Arrange(std::string_view score) const {
    WriteFile(File("score.abc"), score);
    const std::string log = Run({{"abc2midi", File("score.abc"), "-o", File("score.mid")}});
    // It exits happily after a bar of the wrong length, which would put the voices out of step.
    if (log.find("Error") != std::string::npos || log.find("Warning") != std::string::npos) {
        throw std::runtime_error("abc2midi says: " + log);
    }
    return ReadFile(File("score.mid"));
}

Signal Studio::Perform(std::string_view midi) const {
    WriteFile(File("score.mid"), midi);
    Run({{"fluidsynth", "-niq", "-f", "/dev/null", "-C0", "-r", RATE},
         {"-o", "synth.dynamic-sample-loading=1", "-o", "synth.default-soundfont="},
         {"-o", "synth.reverb.room-size=0.55", "-o", "synth.reverb.damp=0.4", "-o", "synth.reverb.level=0.7"},
         {"-T", "raw", "-O", "float", "-F", File("out"), VUSK_SOUND_FONT, File("score.mid")}});
    return Signal::FromBytes(2, ReadFile(File("out")));
}

Signal Studio::Synthesise(const Words& arguments) const {
    Run({SOX, {"-r", RATE, "-n"}, RawFile("out", 1), {"synth"}, arguments});
    return Signal::FromBytes(1, ReadFile(File("out")));
}

Signal Studio::Process(Signal signal, const Words& effects) const {
    // Only mono can skip SoX: stereo without effects still has to be mixed down to the one channel
    // of "out".
    if (effects.empty() && signal.Channels() == 1) {
        return signal;
    }
    signal.SetPeak(HEADROOM_DECIBELS);
    WriteFile(File("in"), signal.Bytes());
    Run({SOX, RawFile("in", signal.Channels()), RawFile("out", 1), effects});
    return Signal::FromBytes(1, ReadFile(File("out")));
}

std::string Studio::Encode(const Signal& signal) const {
    WriteFile(File("in"), signal.Bytes());
    // The output states no rate or channel count, so SoX keeps those of the input.
    Run({SOX, RawFile("in", signal.Channels()), {"-C", "4", "--comment", "", File("out.ogg")}});
    return ReadFile(File("out.ogg"));
}

} // namespace vusk::bake
