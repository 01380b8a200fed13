#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vusk::Vorlan::Tessix {

class IOnlineServiceManager;
class IRequestManager;

/// The base of every platform service. A service that names itself addresses "/{name}/{version}/{call}"; the others
/// use absolute paths such as "/time". It starts once the manager has built every service, and finds the services
/// it needs then.
class OnlineService {
public:
    virtual ~OnlineService() = default;

    /// The service's path name; empty for one that uses absolute paths. A service with a name has a version too.
    virtual std::string ServiceURLName() const { return {}; }
    virtual std::string ServiceVersionString() const { return {}; }

    /// Keeps the request manager. Services that need others look them up here and listen to their events.
    virtual void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager);

    /// `subPart` itself without a path name, else "/{name}/{version}/{subPart}".
    std::string GetServiceURL(const std::string& subPart) const;

protected:
    /// Set by Start; null before.
    IRequestManager* m_requestManager = nullptr;
};

/// Finds the platform services by type. TessixManager is the one.
class IOnlineServiceManager {
public:
    virtual ~IOnlineServiceManager() = default;

    /// The first service, in the order they were built, that is a T; null when none is.
    template <class T>
    T* GetService() const {
        for (const std::unique_ptr<OnlineService>& service : Services()) {
            if (auto* found = dynamic_cast<T*>(service.get())) {
                return found;
            }
        }
        return nullptr;
    }

    /// Appends a service. Once the manager has started its services, this one starts at once.
    template <class T>
    T& AddService(std::unique_ptr<T> service) {
        T& added = *service;
        AddOnlineService(std::move(service));
        return added;
    }

protected:
    virtual const std::vector<std::unique_ptr<OnlineService>>& Services() const = 0;
    virtual void AddOnlineService(std::unique_ptr<OnlineService> service) = 0;
};

} // namespace vusk::Vorlan::Tessix
