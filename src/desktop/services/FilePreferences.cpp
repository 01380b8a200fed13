#include "desktop/services/FilePreferences.h"

#include "engine/Diagnostics.h"
#include "engine/Engine.h"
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
    : MemoryPreferences(Load(files, path)),
      m_files(files),
      m_path(std::move(path)),
      m_writer([this] { WriteWhatComes(); }) {
    if (engine::Engine::Exists()) {
        engine::Engine::Current().OnFrameEnded.Add(this, [this] { TellOfFailures(); });
    }
}

FilePreferences::~FilePreferences() {
    Save();
    {
        const std::lock_guard guard(m_lock);
        m_isClosing = true;
    }
    m_given.notify_one();
    m_writer.join();
    TellOfFailures();
}

// A text that failed is given again before the changes, which then take its place if there are any; a failure of this
// save itself is tried again by the next.
void FilePreferences::Save() {
    {
        const std::lock_guard guard(m_lock);
        if (m_failed && !m_pending) {
            m_pending = std::exchange(m_failed, std::nullopt);
        }
    }
    m_given.notify_one();
    MemoryPreferences::Save();
    TellOfFailures();
}

void FilePreferences::WaitForWrites() {
    {
        std::unique_lock guard(m_lock);
        m_done.wait(guard, [this] { return !m_pending && !m_isWriting; });
    }
    TellOfFailures();
}

bool FilePreferences::Store(const Entries& entries) {
    constexpr const char* TYPE_NAMES[] = {"int", "float", "string"};
    std::ostringstream output;
    for (const auto& [key, entry] : entries) {
        const std::string text = std::visit([](const auto& value) { return TextOf(value); }, entry);
        output << TYPE_NAMES[entry.index()] << ' ' << std::quoted(key) << ' ' << std::quoted(text) << '\n';
    }
    {
        const std::lock_guard guard(m_lock);
        m_pending = std::move(output).str();
        m_failed.reset();
    }
    m_given.notify_one();
    return true;
}

// Texts given while one is written wait, and only the newest of them is written after it: each is the whole file.
// Closing writes what was given before it.
void FilePreferences::WriteWhatComes() {
    std::unique_lock guard(m_lock);
    while (true) {
        m_given.wait(guard, [this] { return m_pending || m_isClosing; });
        if (!m_pending) {
            return;
        }
        const std::string text = *std::exchange(m_pending, std::nullopt);
        m_isWriting = true;
        guard.unlock();
        std::optional<std::string> error;
        bool isFull = false;
        try {
            m_files.WriteAtomically(m_path, std::vector<std::uint8_t>(text.begin(), text.end()));
        } catch (const engine::FileError& failure) {
            error = failure.what();
            isFull = dynamic_cast<const engine::DiskFull*>(&failure) != nullptr;
        }
        guard.lock();
        m_isWriting = false;
        if (!error) {
            m_isFailing = false;
        } else {
            if (!m_pending) {
                m_failed = text;
            }
            // Told once, and not at all for a full disk, of which the saved game tells.
            if (!std::exchange(m_isFailing, true) && !isFull) {
                m_untold.push_back(*error);
            }
        }
        m_done.notify_all();
    }
}

void FilePreferences::TellOfFailures() {
    std::vector<std::string> untold;
    {
        const std::lock_guard guard(m_lock);
        untold.swap(m_untold);
    }
    for (const std::string& error : untold) {
        engine::LogInfo(error);
        Vorlan::SaveNotices::Post("SAVE_SETTINGS_NOT_SAVED");
    }
}

} // namespace vusk::desktop
