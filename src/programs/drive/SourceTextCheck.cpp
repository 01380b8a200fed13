/*
 * Scans C++ source as plain text, without parsing it, for worded string literals handed to widget
 * text setters. CheckSourceTexts walks a folder and feeds each source file to
 * LiteralTextsInSource, which blanks the comments, finds the setter calls, gathers the literals
 * between their parentheses and reports those that have words and are not keys. Blanking keeps
 * offsets and line breaks in place, and the reported line numbers rest on that.
 */
#include "programs/drive/SourceTextCheck.h"

#include "base/Format.h"
#include "vorlan/localisation/LiteralTextCheck.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace vusk::drive {
namespace {

/// The calls that put a finished text on screen. A text given through them is shown as written, in every language.
constexpr std::array<std::string_view, 6> SETTERS{"SetText",        "SetSpecifiedText", "SetNormalText",
                                                  "SetPressedText", "SetHighlightText", "SetDisabledText"};

// The cast matters because std::isalnum is undefined for negative values, which a plain char can
// hold for bytes beyond ASCII.
bool IsNamePart(char letter) {
    return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_';
}

/// The source with its comments blanked out, so that places and lines stay where they were.
std::string WithoutComments(std::string_view source) {
    std::string code(source);
    for (std::size_t at = 0; at < code.size(); ++at) {
        // Quoted text is stepped over before comments are looked for, so the slashes in "a//b" do
        // not blank the rest of the line. A quote left open ends with its line.
        if (code[at] == '"' || code[at] == '\'') {
            const char quote = code[at];
            for (++at; at < code.size() && code[at] != quote && code[at] != '\n'; ++at) {
                at += code[at] == '\\' ? 1 : 0;
            }
        } else if (code.compare(at, 2, "//") == 0) {
            for (; at < code.size() && code[at] != '\n'; ++at) {
                code[at] = ' ';
            }
        } else if (code.compare(at, 2, "/*") == 0) {
            const std::size_t end = std::min(code.find("*/", at + 2), code.size() - 2) + 2;
            for (; at < end; ++at) {
                code[at] = code[at] == '\n' ? '\n' : ' ';
            }
        }
    }
    return code;
}

/// A string table's key, which the call looks up rather than shows.
bool IsKey(std::string_view literal) {
    // all_of holds for an empty text, hence the check before it. "SHOP_{0}" is a key, while "Shop"
    // fails at its "h".
    return !literal.empty() && std::ranges::all_of(literal, [](char letter) {
        return std::isupper(static_cast<unsigned char>(letter)) || std::isdigit(static_cast<unsigned char>(letter)) ||
               letter == '_' || letter == '{' || letter == '}';
    });
}

struct Literal {
    std::size_t at;
    std::string text;
};

/// The string literals between the parenthesis at `open` and the one that closes it.
std::vector<Literal> LiteralsInCall(std::string_view code, std::size_t open) {
    std::vector<Literal> literals;
    int depth = 0;
    for (std::size_t at = open; at < code.size(); ++at) {
        const char letter = code[at];
        // The first letter read is the opening parenthesis itself, so the depth starts at 1 and
        // returns to 0 only at its partner. Literals inside nested calls are therefore gathered
        // too.
        if (letter == '(') {
            ++depth;
        } else if (letter == ')' && --depth == 0) {
            break;
        } else if (letter == '"' || letter == '\'') {
            // Character literals go through the same loop, so that a parenthesis or a double quote
            // inside one neither changes the depth nor begins a string. They are dropped
            // afterwards.
            Literal literal{at, {}};
            for (++at; at < code.size() && code[at] != letter && code[at] != '\n'; ++at) {
                if (code[at] == '\\' && at + 1 < code.size()) {
                    ++at;
                }
                literal.text += code[at];
            }
            if (letter == '"') {
                literals.push_back(std::move(literal));
            }
        }
    }
    return literals;
}

} // namespace

std::vector<std::string> LiteralTextsInSource(std::string_view source, std::string_view name) {
    const std::string code = WithoutComments(source);
    std::vector<std::string> problems;
    for (const std::string_view setter : SETTERS) {
        for (std::size_t at = code.find(setter); at != std::string::npos; at = code.find(setter, at + 1)) {
            const std::size_t open = at + setter.size();
            // Only a whole name directly followed by its parenthesis counts: "MySetText(" fails on
            // the letter before, "SetTextColour(" on the letter after.
            if ((at > 0 && IsNamePart(code[at - 1])) || open >= code.size() || code[open] != '(') {
                continue;
            }
            for (const Literal& literal : LiteralsInCall(code, open)) {
                if (!IsKey(literal.text) && Vorlan::HasWords(literal.text)) {
                    // Counts the line breaks before the literal, not before the setter, so in a
                    // call spread over several lines the report points at the text itself.
                    const auto line =
                        std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(literal.at), '\n') + 1;
                    problems.push_back(Format("{0}:{1}: {2} shows \"{3}\", which is in no string table", name, line,
                                              setter, literal.text));
                }
            }
        }
    }
    return problems;
}

std::vector<std::string> CheckSourceTexts(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (auto entry = std::filesystem::recursive_directory_iterator(folder);
         entry != std::filesystem::recursive_directory_iterator(); ++entry) {
        // The developers' tools write English for developers, and no player's build holds them.
        if (entry->is_directory() && entry->path().filename() == "debug") {
            entry.disable_recursion_pending();
        } else if (entry->is_regular_file() &&
                   (entry->path().extension() == ".cpp" || entry->path().extension() == ".h")) {
            files.push_back(entry->path());
        }
    }
    // Directory iteration has no specified order, so sorting keeps the report the same from run to
    // run.
    std::ranges::sort(files);
    std::vector<std::string> problems;
    for (const std::filesystem::path& file : files) {
        std::ifstream stream(file, std::ios::binary);
        std::ostringstream source;
        source << stream.rdbuf();
        // For the folder "/work/src", the file "/work/src/ui/Shop.cpp" is named "src/ui/Shop.cpp",
        // with forward slashes on every platform.
        const std::string name = file.lexically_relative(folder.parent_path()).generic_string();
        std::ranges::move(LiteralTextsInSource(source.str(), name), std::back_inserter(problems));
    }
    return problems;
}

} // namespace vusk::drive
