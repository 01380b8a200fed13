/*
 * Loads controllers by name and finds their parts by id or name. LoadAsset and the codec's map
 * form both end in ReadController, while any other written value but null is taken as a name to
 * load.
 */
#include "engine/animation/AnimatorController.h"

#include "base/ScopeExit.h"
#include "engine/animation/ControllerReader.h"
#include "engine/content/Content.h"

#include <algorithm>

namespace vusk::engine {
namespace {

// The controllers whose reading has begun but not ended, innermost last. These are views, so the
// caller's text must last until LoadAsset returns.
struct ControllersBeingLoaded {
    std::vector<std::string_view> names;
};

template <class Item, class Key, class Wanted>
std::optional<int> IndexOf(const std::vector<Item>& items, Key Item::* key, const Wanted& wanted) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.*key == wanted; });
    return found != items.end() ? std::optional(static_cast<int>(found - items.begin())) : std::nullopt;
}

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(std::string_view name) {
    std::vector<std::string_view>& open = Global<ControllersBeingLoaded>().names;
    // If a is read, asks for b, and b asks for a again, a is still in the list and this throws
    // instead of recursing without end.
    if (std::find(open.begin(), open.end(), name) != open.end()) {
        throw std::runtime_error("the animation " + std::string(name) + " is made from itself");
    }
    const ContentValue* document = Content::FindDocument("animations/" + std::string(name));
    if (!document) {
        throw std::runtime_error("there is no animation called " + std::string(name));
    }
    open.push_back(name);
    // Also pops when reading throws; otherwise the next attempt at this name would look like a
    // cycle.
    const ScopeExit close([&open] { open.pop_back(); });
    // "enemies/Slime" gives "Slime". Without a slash rfind gives npos, and npos + 1 wraps to 0,
    // which keeps the whole name.
    return ReadController(*document, name.substr(name.rfind('/') + 1));
}

std::optional<int> AnimatorController::Layer::FindState(AnimatorId id) const {
    return IndexOf(states, &State::id, id);
}

std::optional<int> AnimatorController::FindParameter(AnimatorId id) const {
    return IndexOf(parameters, &Parameter::id, id);
}

std::optional<int> AnimatorController::FindLayer(std::string_view name) const {
    return IndexOf(layers, &Layer::name, name);
}

void Codec<Asset<AnimatorController>>::Read(Asset<AnimatorController>& controller, const ContentValue& written,
                                            const ReadContext&) {
    if (written.IsNull()) {
        controller = nullptr;
    } else if (written.IsMap()) {
        controller = ReadController(written, "Default");
    } else {
        controller = written.Blame([&] { return LoadAsset<AnimatorController>(written.Text()); });
    }
}

} // namespace vusk::engine
