#pragma once

#include "base/Tracked.h"

namespace vusk::game {

/// Anything that casts spells; a spell takes its level from its caster.
class ISpellCaster : public Tracked {
public:
    virtual ~ISpellCaster() = default;

    virtual int Level() const = 0;
};

/// The caster of spells that come from no character, such as a perk or a relic.
class NonCharacterCaster : public ISpellCaster {};

} // namespace vusk::game
