#pragma once

#include "engine/device/IFileSystem.h"

#include <atomic>
#include <memory>

namespace vusk::desktop {

/// The files in a real folder. Whatever it creates is open to its owner only.
class DiskFileSystem final : public engine::IFileSystem {
public:
    /// More than the largest saved game, with its copies in the preferences and in the cloud, will ever need.
    static constexpr std::size_t MOST_BYTES_READ = 64 << 20;

    explicit DiskFileSystem(std::string folder) : m_folder(std::move(folder)) {}

    /// From now on every change, through this or through a file it opened, is dropped without a word, as if the
    /// process had died: what was handed over before stays, and nothing later reaches the folder. Reads go on.
    void StopWriting() { *m_stopped = true; }
    bool HasStopped() const { return *m_stopped; }

    std::string DataFolder() const override { return m_folder; }
    bool Exists(const std::string& path) override;
    std::vector<std::uint8_t> Read(const std::string& path) override;
    std::vector<std::string> List(const std::string& folder) override;
    std::unique_ptr<engine::IWritableFile> Create(const std::string& path) override;
    std::unique_ptr<engine::IWritableFile> OpenForAppend(const std::string& path) override;
    void Move(const std::string& from, const std::string& to) override;
    void Remove(const std::string& path) override;

private:
    std::string Resolve(const std::string& path) const;

    std::string m_folder;
    /// Read by files that are written on other threads.
    std::shared_ptr<std::atomic<bool>> m_stopped = std::make_shared<std::atomic<bool>>(false);
};

} // namespace vusk::desktop
