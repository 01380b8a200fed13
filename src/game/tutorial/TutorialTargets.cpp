#include "game/tutorial/TutorialTargets.h"

#include "game/tutorial/TutorialVisualTarget.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

std::map<std::string, engine::Ref<TutorialVisualTarget>, std::less<>>& TutorialTargets::Targets() {
    static std::map<std::string, engine::Ref<TutorialVisualTarget>, std::less<>> targets;
    return targets;
}

TutorialVisualTarget* TutorialTargets::GetTarget(std::string_view targetId) {
    const auto found = Targets().find(targetId);
    if (found == Targets().end() || !found->second) {
        Vorlan::ZVKLog::Error("Attempted to get a target that hasn't been registered! {0}", targetId);
        return nullptr;
    }
    return found->second.Get();
}

void TutorialTargets::AddTarget(TutorialVisualTarget& target) {
    auto& targets = Targets();
    const auto found = targets.find(target.TargetId());
    if (found == targets.end()) {
        targets.emplace(target.TargetId(), &target);
    } else if (!found->second) {
        // Whoever held it is gone without leaving.
        found->second = &target;
    }
}

void TutorialTargets::RemoveTarget(const TutorialVisualTarget& target) {
    if (const auto found = Targets().find(target.TargetId()); found != Targets().end()) {
        Targets().erase(found);
    }
}

} // namespace vusk::game
