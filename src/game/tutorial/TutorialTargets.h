#pragma once

#include "engine/scene/Ref.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::game {

class TutorialVisualTarget;

/// Finds the elements that tutorials point at by their target identifiers. An element is listed only while it is
/// enabled. Several may share an identifier (the own dungeon and an event's both have a "room_0"): the earliest
/// listed that is still there is found, and one that leaves takes only itself away.
class TutorialTargets final {
public:
    /// How long a step waits for a target that is not there yet, as a screen or the dungeon may still be being made
    /// when the step begins, before it takes the target for missing.
    static constexpr double LONGEST_WAIT_SECONDS = 3;
    /// What the frame just ended adds to such a wait: its time, but no more than a game step, since a frame that loads
    /// a scene (seconds long on a slow machine) would otherwise use up the whole wait before the scene has made the
    /// targets it waits for.
    static double WaitedThisFrame();

    /// None, with an error in the log, when nothing is listed under the identifier.
    static TutorialVisualTarget* GetTarget(std::string_view targetId);
    /// The same without the error, for a look that may find nothing.
    static TutorialVisualTarget* FindTarget(std::string_view targetId);
    static void AddTarget(TutorialVisualTarget& target);
    /// Takes this target, and only this one, off the list of its identifier.
    static void RemoveTarget(const TutorialVisualTarget& target);
    static void RemoveTarget(const TutorialVisualTarget& target, std::string_view targetId);

private:
    static std::map<std::string, std::vector<engine::Ref<TutorialVisualTarget>>, std::less<>>& Targets();
};

} // namespace vusk::game
