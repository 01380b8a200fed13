/*
 * Ties the fields of the ProjectConfig document to the struct's members and reads the document on
 * first use. The result lives in one global optional that all callers share.
 */
#include "vorlan/core/ProjectConfig.h"

#include "engine/content/Content.h"

namespace vusk::Vorlan {

void ProjectConfig::Describe(engine::Type<ProjectConfig>& type) {
    type.Field("appName", &ProjectConfig::appName)
        .Field("appShortName", &ProjectConfig::appShortName)
        .Field("buildNumber", &ProjectConfig::buildNumber)
        .Field("buildTime", &ProjectConfig::buildTime)
        .Field("buildBundleIdentifier", &ProjectConfig::buildBundleIdentifier)
        .Field("buildVersion", &ProjectConfig::buildVersion)
        .Field("iTunesApplicationIdentifier", &ProjectConfig::iTunesApplicationIdentifier)
        .Field("googlePlayProjectIdentifier", &ProjectConfig::googlePlayProjectIdentifier)
        .Field("languages", &ProjectConfig::languages)
        .Field("configs", &ProjectConfig::configs);
}

const ProjectConfig* ProjectConfig::Instance() {
    auto& held = engine::Global<std::optional<ProjectConfig>>();
    // Once a config is held, the search is skipped. A failed search is not remembered, so the next
    // call looks again.
    if (const auto document = held ? std::nullopt : engine::Content::Locate("data", "ProjectConfig")) {
        held = engine::ReadValue<ProjectConfig>(engine::Content::Document(*document));
    }
    // Points into the global optional, which is assigned only while it is empty.
    return held ? &*held : nullptr;
}

} // namespace vusk::Vorlan
