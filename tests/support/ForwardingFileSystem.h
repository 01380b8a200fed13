#pragma once

#include "engine/device/IFileSystem.h"

namespace vusk::test {

/// Another file system's files, every call passed on as it is: a test derives from it and overrides the calls it
/// holds up or watches. The other must outlive it.
class ForwardingFileSystem : public engine::IFileSystem {
public:
    explicit ForwardingFileSystem(engine::IFileSystem& files) : m_files(files) {}

    std::string DataFolder() const override { return m_files.DataFolder(); }
    bool Exists(const std::string& path) override { return m_files.Exists(path); }
    std::vector<std::uint8_t> Read(const std::string& path) override { return m_files.Read(path); }
    std::vector<std::string> List(const std::string& folder) override { return m_files.List(folder); }
    std::unique_ptr<engine::IWritableFile> Create(const std::string& path) override { return m_files.Create(path); }
    std::unique_ptr<engine::IWritableFile> OpenForAppend(const std::string& path) override {
        return m_files.OpenForAppend(path);
    }
    void Move(const std::string& from, const std::string& to) override { m_files.Move(from, to); }
    void Remove(const std::string& path) override { m_files.Remove(path); }

private:
    engine::IFileSystem& m_files;
};

} // namespace vusk::test
