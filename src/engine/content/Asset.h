#pragma once

#include "engine/Global.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::engine {

/// A class whose objects content refers to by name, such as a sprite or a clip. It has
/// `static std::shared_ptr<T> LoadAsset(std::string_view name)`, which throws when the name is unknown or broken.
template <class T>
concept AssetType = requires(std::string_view name) { std::remove_const_t<T>::LoadAsset(name); };

/// A shared asset that nobody changes.
template <class T>
using Asset = std::shared_ptr<const T>;

namespace detail {
/// How to forget the unused assets of each kind that has been loaded.
struct AssetCaches {
    std::vector<std::function<void()>> forgetUnused;
};

template <class T>
struct LoadedAssets {
    LoadedAssets() {
        Global<AssetCaches>().forgetUnused.emplace_back(
            [this] { std::erase_if(byName, [](const auto& entry) { return entry.second.use_count() == 1; }); });
    }

    std::map<std::string, decltype(T::LoadAsset({})), std::less<>> byName;
};
} // namespace detail

/// Loads an asset on first use, and gives the same one for as long as anything holds it, and at least until the next
/// UnloadUnusedAssets.
template <AssetType T>
auto LoadAsset(std::string_view name) {
    auto& byName = Global<detail::LoadedAssets<T>>().byName;
    auto known = byName.find(name);
    if (known == byName.end()) {
        known = byName.emplace(name, T::LoadAsset(name)).first;
    }
    return known->second;
}

/// Forgets every loaded asset that nothing else holds. One that is asked for again is loaded again.
void UnloadUnusedAssets();

} // namespace vusk::engine
