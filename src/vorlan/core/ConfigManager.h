#pragma once

#include "engine/Global.h"
#include "engine/content/Type.h"

namespace vusk::Vorlan {

/// The settings of the library's services, one described struct for each. They are written in the document
/// ConfigManagerData under the name of their class, and read when first asked for.
class ConfigManager {
public:
    static ConfigManager& Instance() { return engine::Global<ConfigManager>(); }

    /// For engine::Global only. Without the document there are no settings.
    ConfigManager();

    /// Null when there is none. Throws ContentError for one that is written wrongly.
    template <class T>
    std::shared_ptr<T> GetConfig() {
        const std::string name = engine::TypeOf<T>().name;
        if (const engine::ContentValue* written = m_configs.contains(name) ? nullptr : FindWritten(name)) {
            SetConfig(std::make_shared<T>(engine::ReadValue<T>(*written)));
        }
        const auto config = m_configs.find(name);
        return config == m_configs.end() ? nullptr : std::static_pointer_cast<T>(config->second);
    }

    /// Takes the place of any other of its class.
    template <class T>
    void SetConfig(std::shared_ptr<T> newConfig) {
        m_configs[engine::TypeOf<T>().name] = std::move(newConfig);
    }

    void Clear();

private:
    const engine::ContentValue* FindWritten(std::string_view name) const;

    const engine::ContentValue* m_written = nullptr;
    std::map<std::string, std::shared_ptr<void>> m_configs;
};

} // namespace vusk::Vorlan
