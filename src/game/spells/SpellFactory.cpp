#include "game/spells/SpellFactory.h"

#include "game/collectables/characters/CharacterTables.h"
#include "game/spells/SpellDefinition.h"

namespace vusk::game {
namespace {

/// The spell of a caster that has no such spell: it never fires and runs nothing.
class StubSpell final : public ISpell {
public:
    StubSpell() = default;
    explicit StubSpell(std::shared_ptr<const SpellDefinition> row) : m_row(std::move(row)) {}

    const SpellDefinition& Definition() const override { return m_row ? *m_row : SpellFactory::DummySpellDefinition(); }
    bool IsFullSpell() const override { return false; }
    std::string FirstEffectId() const override { return {}; }
    void OnTimer() override {}
    void StopAllEffects() override {}
    void UpdateTime(double /*deltaTime*/) override {}
    bool HasOngoingEffects() const override { return false; }
    bool CanSaveProfile() const override { return false; }
    void SaveProfile(Vorlan::DictionaryValue& /*profileData*/) const override {}
    void LoadProfile(const Vorlan::DictionaryValue* /*profileData*/) override {}

private:
    std::shared_ptr<const SpellDefinition> m_row;
};

} // namespace

const SpellDefinition& SpellFactory::DummySpellDefinition() {
    static const SpellDefinition dummy;
    return dummy;
}

// TODO(spells): the spell table is not read here yet, so every identifier gives a spell that does nothing.
std::unique_ptr<ISpell> SpellFactory::CreateFromDefinitionID(ISpellCaster& /*caster*/, std::string_view /*id*/) {
    return std::make_unique<StubSpell>();
}

// TODO(spells): a row of the table gives a running spell. Until spells run, it gives one that knows its row but
// never fires.
std::shared_ptr<ISpell> SpellFactory::Create(ISpellCaster& /*caster*/, std::string_view id,
                                             const CharacterTables* tables) {
    if (!tables || !tables->spells || id.empty()) {
        return std::make_shared<StubSpell>();
    }
    return std::make_shared<StubSpell>(tables->spells->GetDefinitionByStringId(id));
}

} // namespace vusk::game
