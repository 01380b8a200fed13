#pragma once

#include "engine/content/Type.h"

namespace vusk::Vorlan {

/// The game's identity and the values of this build, from the document ProjectConfig.
struct ProjectConfig {
    static void Describe(engine::Type<ProjectConfig>& type);

    /// Null when there is no such document.
    static const ProjectConfig* Instance();

    std::string appName;
    std::string appShortName;
    std::string buildNumber;
    std::string buildTime;
    std::string buildBundleIdentifier;
    std::string buildVersion;
    std::string iTunesApplicationIdentifier;
    std::string googlePlayProjectIdentifier;
    std::vector<std::string> languages;
    /// The classes of those settings in ConfigManager that the debug configuration may change.
    std::vector<std::string> configs;
};

} // namespace vusk::Vorlan
