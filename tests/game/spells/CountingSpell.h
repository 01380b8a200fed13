#pragma once

#include "game/spells/ASpell.h"

#include <functional>
#include <string>

namespace vusk::game {

/// A spell whose casts only count, and may run a hook inside one.
class CountingSpell final : public ASpell {
public:
    using ASpell::ASpell;

    bool IsFullSpell() const override { return true; }
    std::string FirstEffectId() const override { return {}; }
    void UpdateTime(double /*deltaTime*/) override {}
    bool HasOngoingEffects() const override { return false; }

    int casts = 0;
    std::function<void()> duringCast;

protected:
    void ActivateSpell(ISpellTarget* /*target*/, double /*initialElapsedTime*/) override {
        ++casts;
        if (duringCast) {
            duringCast();
        }
    }
};

} // namespace vusk::game
