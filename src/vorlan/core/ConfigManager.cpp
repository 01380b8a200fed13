/*
 * Locates the settings document once, on construction, and keeps a pointer to it. After Clear no
 * written settings are found, only those passed to SetConfig.
 */
#include "vorlan/core/ConfigManager.h"

#include "engine/content/Content.h"

namespace vusk::Vorlan {

ConfigManager::ConfigManager() {
    if (const auto document = engine::Content::Locate("data", "ConfigManagerData")) {
        m_written = &engine::Content::Document(*document);
    }
}

void ConfigManager::Clear() {
    m_written = nullptr;
    m_configs.clear();
}

const engine::ContentValue* ConfigManager::FindWritten(std::string_view name) const {
    return m_written ? m_written->Find(name) : nullptr;
}

} // namespace vusk::Vorlan
