#include "desktop/services/FilePreferences.h"

#include "engine/Diagnostics.h"
#include "vorlan/storage/SaveNotices.h"

#include <charconv>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>

// An entry is a line such as: int "kvp:fv" "12". Between quotes a backslash escapes, and a line break is itself.

namespace vusk::desktop {

namespace {

using Entry = engine::MemoryPreferences::Entry;

template <class Number>
std::optional<Entry> ParseNumber(const std::string& text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && *end == '\0' ? std::optional<Entry>(number) : std::nullopt;
}

std::optional<Entry> ParseEntry(const std::string& type, const std::string& text) {
    if (type == "int") {
        return ParseNumber<int>(text);
    }
    if (type == "float") {
        return ParseNumber<float>(text);
    }
    return type == "string" ? std::optional<Entry>(text) : std::nullopt;
}

engine::MemoryPreferences::Entries Parse(const std::vector<std::uint8_t>& bytes) {
    engine::MemoryPreferences::Entries entries;
    std::istringstream input(std::string(bytes.begin(), bytes.end()));
    for (std::string type, key, text; input >> type;) {
        if (input.get() != ' ') {
            continue;
        }
        input >> std::quoted(key);
        if (input.peek() == ' ' && input >> std::quoted(text)) {
            if (auto entry = ParseEntry(type, text)) {
                entries[key] = std::move(*entry);
            }
        }
        input.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return entries;
}

std::string TextOf(const std::string& text) {
    return text;
}

std::string TextOf(auto number) {
    char digits[32];
    return {digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr};
}

/// A name beside `path` that nothing has.
std::string UnusedName(engine::IFileSystem& files, const std::string& path, std::string_view reason) {
    for (int number = 1;; ++number) {
        if (std::string name = path + "." + std::string(reason) + std::to_string(number); !files.Exists(name)) {
            return name;
        }
    }
}

// Preferences are no progress, so a file that cannot be read is moved out of the way, for a rescue by hand, and the
// game starts with the defaults rather than not at all.
engine::MemoryPreferences::Entries Load(engine::IFileSystem& files, const std::string& path) {
    try {
        return files.Exists(path) ? Parse(files.Read(path)) : engine::MemoryPreferences::Entries();
    } catch (const engine::FileError& error) {
        engine::LogInfo(error.what());
        const bool isUnusable = dynamic_cast<const engine::UnusableFile*>(&error) != nullptr;
        std::string keptAs = path;
        try {
            const std::string name = UnusedName(files, path, isUnusable ? "damaged" : "unreadable");
            files.Move(path, name);
            keptAs = name;
        } catch (const engine::FileError& moveError) {
            engine::LogInfo(moveError.what());
        }
        Vorlan::SaveNotices::Post(isUnusable ? "SAVE_SETTINGS_DAMAGED" : "SAVE_SETTINGS_UNREADABLE", {keptAs});
        return {};
    }
}

} // namespace

FilePreferences::FilePreferences(engine::IFileSystem& files, std::string path)
    : MemoryPreferences(Load(files, path)), m_files(files), m_path(std::move(path)) {}

FilePreferences::~FilePreferences() {
    Save();
}

bool FilePreferences::Store(const Entries& entries) {
    constexpr const char* TYPE_NAMES[] = {"int", "float", "string"};
    std::ostringstream output;
    for (const auto& [key, entry] : entries) {
        const std::string text = std::visit([](const auto& value) { return TextOf(value); }, entry);
        output << TYPE_NAMES[entry.index()] << ' ' << std::quoted(key) << ' ' << std::quoted(text) << '\n';
    }
    const std::string_view text = output.view();
    try {
        m_files.WriteAtomically(m_path, std::vector<std::uint8_t>(text.begin(), text.end()));
        m_isFailing = false;
        return true;
    } catch (const engine::FileError& error) {
        // Told once, and not at all for a full disk, of which the saved game tells.
        if (!std::exchange(m_isFailing, true) && !dynamic_cast<const engine::DiskFull*>(&error)) {
            engine::LogInfo(error.what());
            Vorlan::SaveNotices::Post("SAVE_SETTINGS_NOT_SAVED");
        }
        return false;
    }
}

} // namespace vusk::desktop
