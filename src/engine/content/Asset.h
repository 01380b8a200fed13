#pragma once

#include "engine/Global.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vusk::engine {

/// A class whose objects content refers to by name, such as a sprite or a clip. It has
/// `static std::shared_ptr<T> LoadAsset(std::string_view name)`, which throws when the name is unknown or broken.
template <class T>
concept AssetType = requires(std::string_view name) { std::remove_const_t<T>::LoadAsset(name); };

/// A shared asset that nobody changes.
template <class T>
using Asset = std::shared_ptr<const T>;

namespace detail {
template <class T>
struct LoadedAssets {
    std::map<std::string, decltype(T::LoadAsset({})), std::less<>> byName;
};
} // namespace detail

/// Loads an asset on first use, and gives the same one for the rest of the run.
template <AssetType T>
auto LoadAsset(std::string_view name) {
    auto& byName = Global<detail::LoadedAssets<T>>().byName;
    auto known = byName.find(name);
    if (known == byName.end()) {
        known = byName.emplace(name, T::LoadAsset(name)).first;
    }
    return known->second;
}

} // namespace vusk::engine
