/*
 * Keeps one global map from target identifier to the elements listed under it, in the order they
 * were added. AddTarget and RemoveTarget maintain the lists, and lookups return the first
 * reference that is still alive. The references do not keep elements alive in the map's eyes, so
 * every reader checks them before use.
 */
#include "game/tutorial/TutorialTargets.h"

#include "engine/Global.h"
#include "engine/Time.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>

namespace vusk::game {
namespace {

struct Registry {
    std::map<std::string, std::vector<engine::Ref<TutorialVisualTarget>>, std::less<>> targets;
};

} // namespace

std::map<std::string, std::vector<engine::Ref<TutorialVisualTarget>>, std::less<>>& TutorialTargets::Targets() {
    return engine::Global<Registry>().targets;
}

TutorialVisualTarget* TutorialTargets::FindTarget(std::string_view targetId) {
    const auto found = Targets().find(targetId);
    if (found == Targets().end()) {
        return nullptr;
    }
    // Whoever was destroyed without leaving is passed over.
    for (const auto& holder : found->second) {
        if (holder) {
            return holder.Get();
        }
    }
    return nullptr;
}

double TutorialTargets::WaitedThisFrame() {
    // Unscaled time keeps the wait running at its usual pace when game time is slowed or stopped.
    return std::min<double>(engine::Time::UnscaledDelta(), engine::Time::MAX_STEP);
}

TutorialVisualTarget* TutorialTargets::GetTarget(std::string_view targetId) {
    TutorialVisualTarget* target = FindTarget(targetId);
    if (!target) {
        Vorlan::ZVKLog::Error("Attempted to get a target that hasn't been registered! {0}", targetId);
    }
    return target;
}

void TutorialTargets::AddTarget(TutorialVisualTarget& target) {
    auto& holders = Targets()[target.TargetId()];
    // Dead references go first, then the target is appended only if absent, so adding it twice
    // leaves one entry and its place in the order.
    std::erase_if(holders, [](const auto& holder) { return !holder; });
    if (std::ranges::none_of(holders, [&](const auto& holder) { return holder.Get() == &target; })) {
        holders.emplace_back(&target);
    }
}

void TutorialTargets::RemoveTarget(const TutorialVisualTarget& target) {
    RemoveTarget(target, target.TargetId());
}

void TutorialTargets::RemoveTarget(const TutorialVisualTarget& target, std::string_view targetId) {
    const auto found = Targets().find(targetId);
    if (found == Targets().end()) {
        return;
    }
    std::erase_if(found->second, [&](const auto& holder) { return !holder || holder.Get() == &target; });
    if (found->second.empty()) {
        // Dropping the emptied list ends the use of found, which the erase invalidates.
        Targets().erase(found);
    }
}

} // namespace vusk::game
