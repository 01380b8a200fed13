#pragma once

#include "engine/content/Type.h"
#include "vorlan/tessix/OnlineService.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vusk::Vorlan::Tessix {

/// Which platform services a client builds, by name and version.
struct ServiceVersionConfig {
    struct ServiceVersion {
        static void Describe(engine::Type<ServiceVersion>& type);

        std::string Service;
        std::string Version;

        auto operator<=>(const ServiceVersion&) const = default;
    };

    std::vector<ServiceVersion> SelectedServices;

    /// The library's own list. It lacks the events and has the older inbox, so the game gives its manager a list of
    /// its own.
    static ServiceVersionConfig DefaultConfig();
};

/// Builds a platform service from its name and version. Names and versions compare exactly, case included.
///
/// The table is filled as the factory is made, in ServiceFactory.cpp, one line for each service:
///
///     VUSK_TESSIX_SERVICE("Time", "1.0", MakeTimeService);
///
/// where the service's own source file defines, in this namespace,
///
///     std::unique_ptr<OnlineService> MakeTimeService() { return std::make_unique<Services::TimeService>(); }
///
/// The line names the maker, so the linker keeps the service, and no header is needed.
class ServiceFactory {
public:
    using ServiceVersion = ServiceVersionConfig::ServiceVersion;
    using Constructor = std::function<std::unique_ptr<OnlineService>()>;

    /// The same on every call.
    static ServiceFactory& Instance();

    /// Null for a pair that nothing registered.
    std::unique_ptr<OnlineService> ConstructService(const std::string& serviceName, const std::string& version) const;
    std::unique_ptr<OnlineService> ConstructService(const ServiceVersion& key) const;
    /// Replaces the constructor of a pair that has one.
    void RegisterServiceConstructor(const ServiceVersion& key, Constructor constructor);

private:
    ServiceFactory();

    std::map<ServiceVersion, Constructor> m_constructors;
};

} // namespace vusk::Vorlan::Tessix
