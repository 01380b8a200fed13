#pragma once

#include "desktop/services/FileDescriptor.h"

#include <memory>
#include <stdexcept>

namespace vusk::desktop {

/// This process's claim on the folder that holds a player's saves. It ends with the object, or with the process.
///
/// The claim is a lock on the folder itself, which the process holds open, so that removing the files in it does not
/// let a second copy in; and on a file in it, which older copies of the game look for.
class DataFolder {
public:
    /// Why the game cannot run on a folder. The message is meant for the player.
    class Unavailable : public std::runtime_error {
    public:
        enum class Reason { Locked, Unwritable };

        Unavailable(Reason reason, const std::string& message) : std::runtime_error(message), m_reason(reason) {}
        Reason GetReason() const { return m_reason; }

    private:
        Reason m_reason;
    };

    /// $XDG_DATA_HOME/vusk, or its usual place under $HOME. Throws Unavailable when neither is set.
    static std::string DefaultPath();

    /// Makes the folder if need be, and locks it. Throws Unavailable.
    explicit DataFolder(std::string path);

    const std::string& Path() const { return m_path; }

    /// Whether the folder held is no longer at the path: removed, or moved away.
    bool WasRemoved() const;

    /// Makes the folder at the path again and claims it in place of the one that went. Throws Unavailable, Locked
    /// when another copy of the game has claimed the new folder first.
    void Reclaim();

private:
    void Claim();

    std::string m_path;
    std::unique_ptr<FileDescriptor> m_folder;
    std::unique_ptr<FileDescriptor> m_lock;
};

} // namespace vusk::desktop
