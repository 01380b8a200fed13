#pragma once

#include "engine/device/IFileSystem.h"
#include "engine/device/MemoryPreferences.h"

#include <deque>
#include <future>
#include <utility>

namespace vusk::desktop {

/// Preferences in a text file that is replaced whole on every save, and once more at the end. A save aside writes the
/// file on a thread of its own, and every save after it waits for it, so that the file only moves forward. The player
/// is told of the first failure to save after a good one, unless the disk is full.
class FilePreferences final : public engine::MemoryPreferences {
public:
    /// `files` must outlive this. A file that is there but cannot be read is set aside, the player is told, and the
    /// preferences start empty. A line that makes no sense is skipped.
    explicit FilePreferences(engine::IFileSystem& files, std::string path = "preferences.txt");
    ~FilePreferences() override;

    void Save() override;
    int SaveAside() override;
    bool IsSavingAside(int save) override;
    void WaitForSaveAside(int save) override;

    /// How a write went, for the game's thread to act on.
    struct Outcome {
        bool stored = true;
        bool diskFull = false;
        std::string error;
    };

private:
    bool Store(const Entries& entries) override;
    int StoreAside(const Entries& entries) override;
    /// Takes the outcomes of the saves aside that have landed, in their order, or waits for them all when `wait`.
    void Settle(bool wait);
    /// Tells of a failure as the rule above says; returns whether the write stored the entries.
    bool Tell(const Outcome& outcome);

    engine::IFileSystem& m_files;
    std::string m_path;
    bool m_isFailing = false;
    /// The saves aside yet to be settled, by number, the oldest first.
    std::deque<std::pair<int, std::shared_future<Outcome>>> m_asides;
    int m_lastNumber = 0;
};

} // namespace vusk::desktop
