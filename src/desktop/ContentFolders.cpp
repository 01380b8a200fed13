/*
 * Follows the running program's link to its real path, so /opt/vusk/bin/game leads to
 * /opt/vusk/share/vusk, and checks one place in each half of the content before returning both.
 */
#include "desktop/ContentFolders.h"

#include <filesystem>

namespace vusk::desktop {
namespace {

namespace fs = std::filesystem;

void Require(const fs::path& path) {
    // A failed query also counts as missing.
    if (std::error_code error; !fs::exists(path, error)) {
        throw std::runtime_error("The game's content is missing: there is no " + path.string());
    }
}

} // namespace

ContentFolders ContentFolders::Find() {
    const fs::path shared = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "vusk";
    Require(shared / "content" / "scenes");
    Require(shared / "baked" / "art" / "sprites.yaml");
    return {shared / "content", shared / "baked"};
}

} // namespace vusk::desktop
