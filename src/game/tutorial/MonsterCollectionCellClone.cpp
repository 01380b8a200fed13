/*
 * Links a copied collection card to its source card and raises the source's own selection event
 * when the copy is tapped.
 */
#include "game/tutorial/MonsterCollectionCellClone.h"

#include "game/collectables/characters/Defender.h"
#include "game/collectables/monsters/MonsterCollectionCell.h"

namespace vusk::game {

void MonsterCollectionCellClone::Describe(engine::Type<MonsterCollectionCellClone>& /*type*/) {}

MonsterCollectionCell* MonsterCollectionCellClone::Source() const {
    return m_source.Get();
}

void MonsterCollectionCellClone::SetSource(MonsterCollectionCell& source) {
    m_source = &source;
}

bool MonsterCollectionCellClone::ForwardTap() const {
    MonsterCollectionCell* source = m_source.Get();
    // A source on this same node means the card stands for itself, so there is nothing to forward.
    if (!source || &source->GetNode() == &GetNode()) {
        return false;
    }
    if (const auto defender = source->GetDefender()) {
        source->OnCardSelected.Raise(defender);
    }
    // Still true when the source has no defender, though no event is raised.
    return true;
}

} // namespace vusk::game
