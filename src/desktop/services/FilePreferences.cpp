#include "desktop/services/FilePreferences.h"

#include "engine/Diagnostics.h"
#include "vorlan/storage/SaveNotices.h"

#include <charconv>
#include <chrono>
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

std::string FileText(const engine::MemoryPreferences::Entries& entries) {
    constexpr const char* TYPE_NAMES[] = {"int", "float", "string"};
    std::ostringstream output;
    for (const auto& [key, entry] : entries) {
        const std::string text = std::visit([](const auto& value) { return TextOf(value); }, entry);
        output << TYPE_NAMES[entry.index()] << ' ' << std::quoted(key) << ' ' << std::quoted(text) << '\n';
    }
    return std::move(output).str();
}

FilePreferences::Outcome Write(engine::IFileSystem& files, const std::string& path, std::string_view text) {
    try {
        files.WriteAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
        return {};
    } catch (const engine::FileError& error) {
        return {false, dynamic_cast<const engine::DiskFull*>(&error) != nullptr, error.what()};
    }
}

} // namespace

FilePreferences::FilePreferences(engine::IFileSystem& files, std::string path)
    : MemoryPreferences(Load(files, path)), m_files(files), m_path(std::move(path)) {}

FilePreferences::~FilePreferences() {
    Save();
}

void FilePreferences::Save() {
    Settle(true);
    MemoryPreferences::Save();
}

int FilePreferences::SaveAside() {
    // A save aside that failed has marked the entries changed again, so that this one tries once more.
    Settle(false);
    return MemoryPreferences::SaveAside();
}

bool FilePreferences::IsSavingAside(int save) {
    Settle(false);
    return !m_asides.empty() && m_asides.front().first <= save;
}

void FilePreferences::WaitForSaveAside(int save) {
    while (!m_asides.empty() && m_asides.front().first <= save) {
        m_asides.front().second.wait();
        Settle(false);
    }
}

bool FilePreferences::Store(const Entries& entries) {
    return Tell(Write(m_files, m_path, FileText(entries)));
}

int FilePreferences::StoreAside(const Entries& entries) {
    // The entries are written out here, as they stand; only the file's writing and syncing wait on the other thread.
    std::shared_future<Outcome> before = m_asides.empty() ? std::shared_future<Outcome>() : m_asides.back().second;
    auto write = [&files = m_files, path = m_path, text = FileText(entries), before = std::move(before)] {
        if (before.valid()) {
            before.wait();
        }
        return Write(files, path, text);
    };
    m_asides.emplace_back(++m_lastNumber, std::async(std::launch::async, std::move(write)).share());
    return m_lastNumber;
}

void FilePreferences::Settle(bool wait) {
    while (!m_asides.empty() &&
           (wait || m_asides.front().second.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
        const Outcome outcome = m_asides.front().second.get();
        m_asides.pop_front();
        if (!Tell(outcome)) {
            MarkChanged();
        }
    }
}

bool FilePreferences::Tell(const Outcome& outcome) {
    if (outcome.stored) {
        m_isFailing = false;
        return true;
    }
    // Told once, and not at all for a full disk, of which the saved game tells.
    if (!std::exchange(m_isFailing, true) && !outcome.diskFull) {
        engine::LogInfo(outcome.error);
        Vorlan::SaveNotices::Post("SAVE_SETTINGS_NOT_SAVED");
    }
    return false;
}

} // namespace vusk::desktop
