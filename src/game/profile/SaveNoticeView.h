#pragma once

#include "engine/routine/Routine.h"

/// Puts the notices about the saved game (Vorlan::SaveNotices) in front of the player.
namespace vusk::game::SaveNoticeView {

/// Runs for the rest of the run. Once the game is on screen, it shows each notice in the error popup, one after
/// another.
engine::Routine ShowAll();

} // namespace vusk::game::SaveNoticeView
