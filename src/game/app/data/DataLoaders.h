#pragma once

#include "game/app/data/IDataLoader.h"

namespace vusk::engine {
class IContentSource;
}

namespace vusk::game {

/// Loads the built-in tables: "Data/TrapDatabase" is the file TrapDatabase.yaml, anywhere below content/data.
class ResourceDataLoader final : public IDataLoader {
public:
    std::shared_ptr<const engine::ContentValue> Find(std::string_view path) override;
};

/// Loads the tables that a balancing bundle holds, as files at its top, and asks another loader for the rest.
class AssetBundleDataLoader final : public IDataLoader {
public:
    AssetBundleDataLoader(std::shared_ptr<const engine::IContentSource> assetBundle,
                          std::shared_ptr<IDataLoader> fallbackLoader);

    std::shared_ptr<const engine::ContentValue> Find(std::string_view path) override;

private:
    std::shared_ptr<const engine::IContentSource> m_assetBundle;
    std::shared_ptr<IDataLoader> m_fallbackLoader;
};

} // namespace vusk::game
