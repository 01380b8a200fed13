#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::engine {

/// Read-only files by relative path.
class IContentSource {
public:
    virtual ~IContentSource() = default;

    virtual std::optional<std::string> Read(std::string_view path) const = 0;

    /// The paths of all files in and below a folder, sorted. "" lists everything.
    virtual std::vector<std::string> List(std::string_view folder) const = 0;
};

/// The files of a folder on disk. A path cannot lead out of it.
class FolderContent final : public IContentSource {
public:
    explicit FolderContent(std::string root) : m_root(std::move(root)) {}

    std::optional<std::string> Read(std::string_view path) const override;
    std::vector<std::string> List(std::string_view folder) const override;

private:
    std::string m_root;
};

/// Files held in memory, which hide those of an optional source behind them.
class MemoryContent final : public IContentSource {
public:
    explicit MemoryContent(std::shared_ptr<IContentSource> behind = nullptr) : m_behind(std::move(behind)) {}

    void Add(std::string path, std::string bytes) { m_files[std::move(path)] = std::move(bytes); }

    std::optional<std::string> Read(std::string_view path) const override;
    std::vector<std::string> List(std::string_view folder) const override;

private:
    std::shared_ptr<IContentSource> m_behind;
    std::map<std::string, std::string, std::less<>> m_files;
};

/// The files of another source, less those that lie in a folder of a given name at any depth: content that only some
/// builds of the program are made to read.
class ContentWithoutFolders final : public IContentSource {
public:
    ContentWithoutFolders(std::shared_ptr<IContentSource> behind, std::string folderName)
        : m_behind(std::move(behind)), m_folderName(std::move(folderName)) {}

    std::optional<std::string> Read(std::string_view path) const override;
    std::vector<std::string> List(std::string_view folder) const override;

private:
    bool IsHidden(std::string_view path) const;

    std::shared_ptr<IContentSource> m_behind;
    std::string m_folderName;
};

} // namespace vusk::engine
