/*
 * Turns a spell identifier into a running spell, or into a stub when the tables, the spell table,
 * the identifier or the row is missing. The two makers differ in where the tables come from and in
 * the kind of pointer they return; callers can use either result without a null check.
 */
#include "game/spells/SpellFactory.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/CharacterTables.h"
#include "game/spells/Spell.h"
#include "game/spells/SpellDefinition.h"

namespace vusk::game {
namespace {

/// The spell of a caster that has no such spell: it never fires and runs nothing.
class StubSpell final : public ISpell {
public:
    StubSpell() = default;

    const SpellDefinition& Definition() const override { return SpellFactory::DummySpellDefinition(); }
    bool IsFullSpell() const override { return false; }
    std::string FirstEffectId() const override { return {}; }
    void OnTimer() override {}
    void StopAllEffects() override {}
    void UpdateTime(double /*deltaTime*/) override {}
    bool HasOngoingEffects() const override { return false; }
    // A stub has no state to keep, so saving and loading can stay empty.
    bool CanSaveProfile() const override { return false; }
    void SaveProfile(Vorlan::DictionaryValue& /*profileData*/) const override {}
    void LoadProfile(const Vorlan::DictionaryValue* /*profileData*/) override {}
};

} // namespace

// Built at the first call and kept until the program ends, so a reference handed out by a stub
// stays valid after that stub is gone.
const SpellDefinition& SpellFactory::DummySpellDefinition() {
    static const SpellDefinition dummy;
    return dummy;
}

// Without a character manager the tables pointer stays null, which ends in a stub just as an empty
// identifier does.
std::unique_ptr<ISpell> SpellFactory::CreateFromDefinitionID(ISpellCaster& caster, std::string_view id) {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const CharacterTables* tables = characters ? characters->Tables().get() : nullptr;
    if (!tables || !tables->spells || id.empty()) {
        return std::make_unique<StubSpell>();
    }
    const auto row = tables->spells->GetDefinitionByStringId(id);
    if (!row) {
        return std::make_unique<StubSpell>();
    }
    return std::make_unique<Spell>(caster, row, tables);
}

std::shared_ptr<ISpell> SpellFactory::Create(ISpellCaster& caster, std::string_view id, const CharacterTables* tables) {
    if (!tables || !tables->spells || id.empty()) {
        return std::make_shared<StubSpell>();
    }
    const auto row = tables->spells->GetDefinitionByStringId(id);
    if (!row) {
        return std::make_shared<StubSpell>();
    }
    return std::make_shared<Spell>(caster, row, tables);
}

} // namespace vusk::game
