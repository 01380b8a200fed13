/*
 * Adds the platform client's types to the type registry that the caller passes in, all in one
 * function. Add takes the type as its template argument, so a further type needs its header
 * included here as well as its own line.
 */
#include "vorlan/tessix/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "vorlan/tessix/AuthServiceManager.h"
#include "vorlan/tessix/ForceUpgradeHandler.h"
#include "vorlan/tessix/TessixManager.h"
#include "vorlan/tessix/WWWDownloader.h"
#include "vorlan/tessix/login/ServerTaskMachine.h"

namespace vusk::Vorlan {

void RegisterTessixTypes(engine::TypeRegistry& types) {
    types.Add<Tessix::TessixManager>();
    types.Add<Tessix::WWWDownloader>();
    types.Add<Tessix::AppIntegration::ForceUpgradeHandler>();
    types.Add<Tessix::AppIntegration::AuthServiceHandler>();
    types.Add<Tessix::AppIntegration::GUIDAuthHandler>();
    types.Add<Tessix::AppIntegration::AuthServiceManager>();
    types.Add<Tessix::ServerTaskMachineRunner>();
}

} // namespace vusk::Vorlan
