/*
 * Plays a script against the driver one line at a time: a line is split into words, the first word
 * and the number of the rest pick a command, and the game is started if that command needs it. The
 * command table is built once per script. An exception from any of these stages is rethrown with
 * the line's place in front of it, which ends the run.
 */
#include "programs/drive/Script.h"

#include "base/Format.h"
#include "base/Strings.h"
#include "programs/drive/commands/AllCommands.h"

#include <iomanip>
#include <sstream>

namespace vusk::drive {
namespace {

/// Splits at spaces outside double quotes, up to a word that begins with "#".
std::vector<std::string> WordsOf(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; (stream >> std::ws).good() && stream.peek() != '#';) {
        if (!(stream >> std::quoted(word))) {
            throw Failure("a quote is not closed");
        }
        words.push_back(word);
    }
    return words;
}

// The usage text doubles as the signature: each space stands for one argument, and " [" begins the
// optional ones. A usage such as "go PLACE [TIMES]" has one space before the bracket and two in
// all, so it takes one or two arguments. "..." lifts the upper limit.
bool Accepts(std::string_view usage, std::size_t argumentCount) {
    const auto spacesIn = [](std::string_view text) { return static_cast<std::size_t>(std::ranges::count(text, ' ')); };
    return argumentCount >= spacesIn(usage.substr(0, usage.find(" ["))) &&
           (argumentCount <= spacesIn(usage) || Contains(usage, "..."));
}

const Command& FindCommand(const Commands& commands, const std::string& name, std::size_t argumentCount) {
    std::vector<std::string> usages;
    for (const Command& command : commands) {
        if (command.usage.substr(0, command.usage.find(' ')) == name) {
            if (Accepts(command.usage, argumentCount)) {
                return command;
            }
            // The name fits but the count does not. The search goes on, since a later entry may
            // share the name.
            usages.emplace_back(command.usage);
        }
    }
    throw Failure(usages.empty() ? "there is no such command" : "expected " + Join(usages, " or "));
}

void RunLine(const Commands& commands, Driver& driver, const std::string& line, std::ostream& out) {
    const std::vector<std::string> words = WordsOf(line);
    if (words.empty()) {
        return;
    }
    const Command& command = FindCommand(commands, words.front(), words.size() - 1);
    if (command.needsGame && !driver.IsRunning()) {
        if (driver.HasQuit()) {
            throw Failure("the game has quit");
        }
        driver.Start();
    }
    command.run({driver, out, {words.begin() + 1, words.end()}});
    out.flush();
    // Comes after the flush, so the command's output is already out if this throws.
    driver.CheckErrors();
}

} // namespace

void RunScript(Driver& driver, std::istream& script, std::string_view name, std::ostream& out) {
    const Commands commands = AllCommands();
    int number = 0;
    for (std::string line; std::getline(script, line);) {
        ++number;
        try {
            RunLine(commands, driver, line, out);
        } catch (const std::exception& exception) {
            throw Failure(Format("{0}:{1}: {2}: {3}", name, number, Trim(line), exception.what()));
        }
    }
}

} // namespace vusk::drive
