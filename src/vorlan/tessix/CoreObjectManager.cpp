/*
 * Keeps pointers to the parts of the platform client in one engine global. The setters go through
 * Global, while the getters only look the entry up with FindGlobal, so a read before the first set
 * gives null.
 */
#include "vorlan/tessix/CoreObjectManager.h"

#include "engine/Global.h"

namespace vusk::Vorlan::Tessix {

namespace {
// A global, so that every run of the game in one process starts empty.
struct CoreObjects {
    // Plain pointers, not owned: whoever sets one must replace it or set it to null before the
    // object dies, or the getters hand out a dangling pointer.
    IRequestManager* serverConnection = nullptr;
    IOnlineServiceManager* serviceManager = nullptr;
    WWWDownloader* downloader = nullptr;
};

CoreObjects* Find() {
    return engine::FindGlobal<CoreObjects>();
}
} // namespace

IRequestManager* CoreObjectManager::ServerConnection() {
    return Find() ? Find()->serverConnection : nullptr;
}

void CoreObjectManager::SetServerConnection(IRequestManager* connection) {
    engine::Global<CoreObjects>().serverConnection = connection;
}

IOnlineServiceManager* CoreObjectManager::ServiceManager() {
    return Find() ? Find()->serviceManager : nullptr;
}

void CoreObjectManager::SetServiceManager(IOnlineServiceManager* manager) {
    engine::Global<CoreObjects>().serviceManager = manager;
}

WWWDownloader* CoreObjectManager::Downloader() {
    return Find() ? Find()->downloader : nullptr;
}

void CoreObjectManager::SetDownloader(WWWDownloader* downloader) {
    engine::Global<CoreObjects>().downloader = downloader;
}

} // namespace vusk::Vorlan::Tessix
