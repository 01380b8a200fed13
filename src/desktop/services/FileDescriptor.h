#pragma once

#include <string>
#include <string_view>

namespace vusk::desktop {

/// Throws an engine::FileError that gives errno as the reason why `path` could not be dealt with.
[[noreturn]] void ThrowFileError(std::string_view operation, const std::string& path);

/// Makes a folder and those above it, open to their owner only. Throws engine::FileError.
void MakeFolders(const std::string& path);

/// Owns an open file of the operating system. A file that it creates is open to its owner only.
class FileDescriptor {
public:
    /// `flags` are those of open(2). Throws engine::FileError.
    FileDescriptor(std::string path, int flags);
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int Get() const { return m_descriptor; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    int m_descriptor;
};

} // namespace vusk::desktop
