/*
 * Gives access by path to the files of a zip archive held in memory. The constructor indexes the
 * entries by name, and Read and List go through that index, so an entry it leaves out can be
 * neither read nor listed.
 */
#include "vorlan/core/ZipContent.h"

#include "base/Strings.h"

#include <algorithm>

namespace vusk::Vorlan {
namespace {

// Accepts relative paths of plain parts: "art/a.png" passes, but "/a", "art/", "a//b" and "../a"
// do not. Only whole parts are compared, so "a..b" passes.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/' || name.find('\\') != std::string_view::npos) {
        return false;
    }
    const std::vector<std::string> parts = Split(name, '/');
    return std::ranges::none_of(parts,
                                [](const std::string& part) { return part.empty() || part == ".." || part == "."; });
}

} // namespace

ZipContent::ZipContent(Bytes archive) : m_zip(std::move(archive)) {
    for (std::size_t index = 0; index < m_zip.Entries().size(); ++index) {
        if (const std::string& name = m_zip.Entries()[index].FileName; IsSafeName(name)) {
            // Of two entries with one name, the first holds.
            m_byName.emplace(name, index);
        }
    }
}

std::optional<std::string> ZipContent::Read(std::string_view path) const {
    const auto found = m_byName.find(path);
    if (found == m_byName.end()) {
        return std::nullopt;
    }
    // The index holds positions in Entries(), not copies. An entry that cannot be extracted gives
    // the same empty result as an unknown path.
    const std::optional<Bytes> bytes = m_zip.Extract(m_zip.Entries()[found->second]);
    return bytes ? std::optional<std::string>(std::in_place, bytes->begin(), bytes->end()) : std::nullopt;
}

std::vector<std::string> ZipContent::List(std::string_view folder) const {
    std::vector<std::string> paths;
    // The slash keeps "art" from matching "artwork/a.png". An empty folder gives an empty prefix,
    // which matches every name.
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    for (const auto& [name, entry] : m_byName) {
        if (name.starts_with(prefix)) {
            paths.push_back(name);
        }
    }
    return paths;
}

} // namespace vusk::Vorlan
