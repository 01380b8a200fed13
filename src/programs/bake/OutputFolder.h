#pragma once

#include "programs/bake/Files.h"

#include <set>

namespace vusk::bake {

/// A folder that belongs to one baker and ends up holding exactly what that baker wrote. For one thread at a time.
class OutputFolder {
public:
    explicit OutputFolder(Path folder) : m_folder(std::move(folder)) {}

    /// Leaves the file untouched when it holds these bytes already. The name may have folders in it.
    void Write(const Path& name, std::string_view bytes);

    /// Removes every file that was not given to Write. Call it last, so that a failed bake loses nothing.
    void RemoveStale() const;

private:
    Path m_folder;
    std::set<Path> m_written;
};

} // namespace vusk::bake
