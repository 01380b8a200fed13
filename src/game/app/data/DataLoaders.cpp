/*
 * Finds the written form of a table by the last part of its path, either among the engine's own
 * documents or in a bundle backed by a second loader. The base class turns the result into a typed
 * table and takes null to mean that there is none.
 */
#include "game/app/data/DataLoaders.h"

#include "engine/content/Content.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

using engine::Content;
using engine::ContentValue;

std::shared_ptr<const ContentValue> ResourceDataLoader::Find(std::string_view path) {
    const auto document = Content::Locate("data", AssetName(path));
    // The engine keeps its documents for the run, so the pointer owns nothing.
    return {std::shared_ptr<void>(), document ? &Content::Document(*document) : nullptr};
}

AssetBundleDataLoader::AssetBundleDataLoader(std::shared_ptr<const engine::IContentSource> assetBundle,
                                             std::shared_ptr<IDataLoader> fallbackLoader)
    : m_assetBundle(std::move(assetBundle)), m_fallbackLoader(std::move(fallbackLoader)) {
    // A missing bundle is only logged, because Find then passes every request to the fallback.
    if (!m_assetBundle) {
        Vorlan::ZVKLog::Error("AssetBundleDataLoader has not been created with a valid asset bundle.");
    }
}

std::shared_ptr<const ContentValue> AssetBundleDataLoader::Find(std::string_view path) {
    const std::string file = AssetName(path) + ".yaml";
    if (const auto yaml = m_assetBundle ? m_assetBundle->Read(file) : std::nullopt) {
        // Parsed anew on each call and owned by the caller. The fallback is asked only when the
        // file is absent, not when its parsing throws.
        return std::make_shared<ContentValue>(ContentValue::Parse(*yaml, file));
    }
    return m_fallbackLoader->Find(path);
}

} // namespace vusk::game
