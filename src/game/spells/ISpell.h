#pragma once

#include <string>

namespace vusk::Vorlan {
class DictionaryValue;
}

namespace vusk::game {

/// A spell that a caster owns: its triggers start effects, which may run on over time and be saved.
class ISpell {
public:
    virtual ~ISpell() = default;

    /// Tells whether this is the spell of a real definition, rather than one that does nothing.
    virtual bool IsFullSpell() const = 0;
    /// The identifier of the spell's first effect, or empty.
    virtual std::string FirstEffectId() const = 0;

    /// The timer trigger: starts the spell's effects.
    virtual void OnTimer() = 0;
    virtual void StopAllEffects() = 0;
    virtual void UpdateTime(double deltaTime) = 0;
    virtual bool HasOngoingEffects() const = 0;

    virtual bool CanSaveProfile() const = 0;
    virtual void SaveProfile(Vorlan::DictionaryValue& profileData) const = 0;
    /// Takes null when nothing was stored.
    virtual void LoadProfile(const Vorlan::DictionaryValue* profileData) = 0;
};

} // namespace vusk::game
