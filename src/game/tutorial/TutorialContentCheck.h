#pragma once

#include "game/tutorial/TutorialData.h"

#include <set>
#include <string>
#include <vector>

namespace vusk::game {

/// What the tutorials may name besides themselves: the targets that screens and the dungeon carry, the chests, the
/// rows of the new player's raids, and the monsters (whose cards are targets under their own identifiers).
struct TutorialContentNames {
    /// Read from the game's content.
    static TutorialContentNames FromContent();

    std::set<std::string, std::less<>> targets;
    std::set<std::string, std::less<>> chests;
    std::set<std::string, std::less<>> freeChests;
    std::set<std::string, std::less<>> monsters;
    int newPlayerRaids = 0;
};

/// Finds what would go wrong with the tutorials at play: kinds that are unknown and parameters that do not read,
/// names of targets, speakers, screens, chests, raids and areas that do not exist, input narrowed and never given
/// back, raids paused and never resumed, a grant that a kill and a restart could hand out twice, a wait for the
/// wheel that is not the last of its conditions, and a tutorial that can never start.
std::vector<std::string> CheckTutorials(const TutorialDataSO& data, const TutorialContentNames& names);

} // namespace vusk::game
