#pragma once

#include "base/Tracked.h"
#include "engine/device/IFileSystem.h"
#include "engine/device/MemoryPreferences.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace vusk::desktop {

/// Preferences in a text file that is replaced whole on every save, and once more at the end. A save hands the text to
/// a thread of the preferences' own, which writes the newest text that it has been given, so the game's frame never
/// waits for the disk; the end waits for it. The player is told of the first failure to save after a good one, unless
/// the disk is full, at the end of the frame that finds it.
class FilePreferences final : public engine::MemoryPreferences, public Tracked {
public:
    /// `files` must outlive this. A file that is there but cannot be read is set aside, the player is told, and the
    /// preferences start empty. A line that makes no sense is skipped.
    explicit FilePreferences(engine::IFileSystem& files, std::string path = "preferences.txt");
    ~FilePreferences() override;

    /// Also gives a text whose writing failed to the thread again, when nothing newer is on its way.
    void Save() override;

    /// Waits until every save so far is on the disk, or has failed, and tells of a failure.
    void WaitForWrites();

private:
    bool Store(const Entries& entries) override;
    void WriteWhatComes();
    void TellOfFailures();

    engine::IFileSystem& m_files;
    std::string m_path;

    std::mutex m_lock;
    std::condition_variable m_given;
    std::condition_variable m_done;
    /// The newest text, not yet taken by the thread.
    std::optional<std::string> m_pending;
    /// The newest text, whose writing failed.
    std::optional<std::string> m_failed;
    /// The errors that the thread found and the game's thread is to tell of.
    std::vector<std::string> m_untold;
    bool m_isWriting = false;
    bool m_isClosing = false;
    bool m_isFailing = false;

    std::thread m_writer;
};

} // namespace vusk::desktop
