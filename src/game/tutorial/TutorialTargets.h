#pragma once

#include "engine/scene/Ref.h"

#include <map>
#include <string>
#include <string_view>

namespace vusk::game {

class TutorialVisualTarget;

/// Finds the elements that tutorials point at by their target identifiers. An element is listed only while it is
/// enabled, and an identifier keeps its first element until that one leaves.
class TutorialTargets final {
public:
    /// None, with an error in the log, when nothing is listed under the identifier.
    static TutorialVisualTarget* GetTarget(std::string_view targetId);
    static void AddTarget(TutorialVisualTarget& target);
    /// Removes whatever is listed under the target's identifier.
    static void RemoveTarget(const TutorialVisualTarget& target);

private:
    static std::map<std::string, engine::Ref<TutorialVisualTarget>, std::less<>>& Targets();
};

} // namespace vusk::game
