/*
 * Maps pairs of service name and version to the functions that make the services. The constructor
 * fills the table, Instance creates the one factory on first use, and ConstructService looks a
 * pair up and calls its maker. DefaultConfig is a list apart from the table: registering a service
 * here does not select it there.
 */
#include "vorlan/tessix/ServiceFactory.h"

namespace vusk::Vorlan::Tessix {

// Declares the maker where it is used and registers it, so that the table needs no header of any service.
#define VUSK_TESSIX_SERVICE(name, version, maker)                                                                      \
    {                                                                                                                  \
        extern std::unique_ptr<OnlineService> maker(void);                                                             \
        RegisterServiceConstructor({name, version}, &maker);                                                           \
    }

ServiceFactory::ServiceFactory() {
    // One line for each service, in the platform's order.
    VUSK_TESSIX_SERVICE("User", "1.0", MakeUserService);
    VUSK_TESSIX_SERVICE("Time", "1.0", MakeTimeService);
    VUSK_TESSIX_SERVICE("Leaderboard", "1.0", MakeLeaderboardService);
    VUSK_TESSIX_SERVICE("Reward", "1.0", MakeRewardService);
    VUSK_TESSIX_SERVICE("RemoteConfig", "1.0", MakeRemoteConfigService);
    VUSK_TESSIX_SERVICE("PublicUserState", "1.0", MakePublicUserStateService);
    VUSK_TESSIX_SERVICE("PrivateUserState", "1.0", MakePrivateUserStateService);
    VUSK_TESSIX_SERVICE("Device", "1.0", MakeDeviceService);
    VUSK_TESSIX_SERVICE("Blob", "1.0", MakeBlobService);
    VUSK_TESSIX_SERVICE("AWSServices", "1.0", MakeAWSServicesService);
    // The key is the pair, so both versions stand side by side and a config picks one by its
    // version.
    VUSK_TESSIX_SERVICE("Messaging", "1.0", MakeOlderMessagingService);
    VUSK_TESSIX_SERVICE("Messaging", "1.1", MakeMessagingService);
    VUSK_TESSIX_SERVICE("LimitedTimeEvent", "1.0", MakeLimitedTimeEventService);
    VUSK_TESSIX_SERVICE("Poll", "1.2", MakePollService);
}

#undef VUSK_TESSIX_SERVICE

// The language makes the static once even if threads race to it. The map has no lock of its own,
// so registering must not overlap with lookups on another thread.
ServiceFactory& ServiceFactory::Instance() {
    static ServiceFactory instance;
    return instance;
}

std::unique_ptr<OnlineService> ServiceFactory::ConstructService(const std::string& serviceName,
                                                                const std::string& version) const {
    return ConstructService(ServiceVersion{serviceName, version});
}

// Each call runs the maker again, and the caller owns what it returns.
std::unique_ptr<OnlineService> ServiceFactory::ConstructService(const ServiceVersion& key) const {
    const auto found = m_constructors.find(key);
    return found == m_constructors.end() ? nullptr : found->second();
}

// Affects only services built afterwards; those already made stay as they are.
void ServiceFactory::RegisterServiceConstructor(const ServiceVersion& key, Constructor constructor) {
    m_constructors.insert_or_assign(key, std::move(constructor));
}

void ServiceVersionConfig::ServiceVersion::Describe(engine::Type<ServiceVersion>& type) {
    type.Field("service", &ServiceVersion::Service).Field("version", &ServiceVersion::Version);
}

// TessixManager builds and starts the services in the order of this list, and its typed lookup
// returns the first that fits.
ServiceVersionConfig ServiceVersionConfig::DefaultConfig() {
    return {{{"User", "1.0"},
             {"Time", "1.0"},
             {"Leaderboard", "1.0"},
             {"Reward", "1.0"},
             {"RemoteConfig", "1.0"},
             {"PublicUserState", "1.0"},
             {"PrivateUserState", "1.0"},
             {"Device", "1.0"},
             {"Blob", "1.0"},
             {"AWSServices", "1.0"},
             {"Messaging", "1.0"},
             {"Poll", "1.2"}}};
}

} // namespace vusk::Vorlan::Tessix
