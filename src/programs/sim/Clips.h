#pragma once

#include "base/Tracked.h"

#include <memory>
#include <vector>

namespace vusk::game {
class Character;
class Defender;
class Raid;
class RaidManager;
} // namespace vusk::game

namespace vusk::sim {

/// Stands in for the figures of a fight. Blows, shots and specials land only when an animation reports them; with
/// nothing drawn, this raises those reports as soon as each begins, so that a raid runs to its end by its rules.
class Clips final : public Tracked {
public:
    explicit Clips(game::RaidManager& raids);

    /// Follows the blows of a monster; watching one twice is harmless.
    void Watch(game::Defender& defender);

    /// What the clips would report in one frame, after the raid has moved.
    void Step(game::Raid& raid);

private:
    std::vector<game::Defender*> m_watched;
    std::vector<game::Defender*> m_defenderBlows;
    std::vector<std::weak_ptr<game::Character>> m_shots;
};

} // namespace vusk::sim
