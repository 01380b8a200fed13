#pragma once

#include "game/spells/ISpellCaster.h"

namespace vusk::game {

/// The dungeon itself as the caster of the spells it casts during raids. It stands on the side of the defence, in
/// no room, and answers as any caster that does not fight.
class EnvironmentCharacter final : public NonCharacterCaster {};

} // namespace vusk::game
