#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// Names a track; content/data/audio/MusicDatabase.yaml says which songs it plays.
VUSK_ENUM(MusicKey, NotPlaying, Dungeon, Raid, Prestige, IVIWheel, IVIWheelX4Song, PVPPopup, PVP, PrestigeEndSong,
          EventMainScreen, EventMainVusk);

} // namespace vusk::game
