#pragma once

namespace vusk::Vorlan::Tessix {

class IOnlineServiceManager;
class IRequestManager;
class WWWDownloader;

/// Where code that holds no reference to the platform client finds it. TessixManager fills it as it starts, and
/// empties what is still its own when it goes.
class CoreObjectManager {
public:
    static IRequestManager* ServerConnection();
    static void SetServerConnection(IRequestManager* connection);
    static IOnlineServiceManager* ServiceManager();
    static void SetServiceManager(IOnlineServiceManager* manager);
    static WWWDownloader* Downloader();
    static void SetDownloader(WWWDownloader* downloader);
};

} // namespace vusk::Vorlan::Tessix
