#include "game/collectables/characters/Defender.h"

namespace vusk::game {

Defender::Defender(Construction construction, std::shared_ptr<const CharacterTables> tables,
                   std::shared_ptr<const CharacterDefinition> definition, int level)
    : Character(construction, std::move(tables), std::move(definition), level) {}

game::Rarity Defender::Rarity() const {
    return Definition().Rarity();
}

const CharacterUnlockDefinition* Defender::UnlockRow() const {
    if (!m_unlockRowLooked) {
        m_unlockRowLooked = true;
        const auto& unlocks = Tables().unlocks;
        m_unlockRow = unlocks ? unlocks->GetDefinitionByStringId(Id(), false) : nullptr;
    }
    return m_unlockRow.get();
}

bool Defender::IsLimitedEdition() const {
    const CharacterUnlockDefinition* row = UnlockRow();
    return row && row->IsLimitedEdition();
}

int Defender::FirstTimeWeight() const {
    const CharacterUnlockDefinition* row = UnlockRow();
    return row ? row->FirstTimeWeight() : 0;
}

int Defender::Weight() const {
    const CharacterUnlockDefinition* row = UnlockRow();
    return row ? row->Weight() : 0;
}

} // namespace vusk::game
