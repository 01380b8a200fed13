#pragma once

#include "engine/math/Vec.h"

#include <functional>

namespace vusk::engine {
class Node;
}

namespace vusk::game {

/// Where a spell's visual hangs in the shown location: under a room's interface, or on the line its units walk.
struct SpellVisualAnchor {
    /// Null when the shown location has no such floor.
    engine::Node* parent = nullptr;
    engine::Vec3 point{};
};

/// Finds the anchors of visuals in the dungeon view. Without a dungeon view that has been built, nothing is ready and
/// nothing is found.
class SpellVisualStage {
public:
    using Finder = std::function<SpellVisualAnchor(int roomIndex, float roomPosition, bool ui)>;

    /// The dungeon view exists and has been built.
    static bool IsReady();
    /// The location shown; -1 without a dungeon view.
    static int ShownEnvironmentIndex();
    /// On the room of that index in the shown location (-1 for its top floor), at that place across it.
    static SpellVisualAnchor Find(int roomIndex, float roomPosition, bool ui);

    /// Puts a stage of the caller's in place of the dungeon view's, showing location `shown`; an empty finder undoes
    /// it.
    static void Replace(Finder finder, int shown = 0);

    /// Where units walk on a floor that has no raid anchors of its own.
    static constexpr float FLOOR_LINE = -114.0F;
};

} // namespace vusk::game
