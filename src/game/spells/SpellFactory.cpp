#include "game/spells/SpellFactory.h"

namespace vusk::game {
namespace {

/// Stands in for a spell that the table does not hold.
class StubSpell final : public ISpell {
public:
    bool IsFullSpell() const override { return false; }
    std::string FirstEffectId() const override { return {}; }
    void OnTimer() override {}
    void StopAllEffects() override {}
    void UpdateTime(double /*deltaTime*/) override {}
    bool HasOngoingEffects() const override { return false; }
    bool CanSaveProfile() const override { return false; }
    void SaveProfile(Vorlan::DictionaryValue& /*profileData*/) const override {}
    void LoadProfile(const Vorlan::DictionaryValue* /*profileData*/) override {}
};

} // namespace

// TODO(spells): there is no spell table yet, so every identifier is unknown.
std::unique_ptr<ISpell> SpellFactory::CreateFromDefinitionID(ISpellCaster& /*caster*/, std::string_view /*id*/) {
    return std::make_unique<StubSpell>();
}

} // namespace vusk::game
