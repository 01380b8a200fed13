/*
 * Adds the spell card widgets and the page that shows one card in full to the type registry it is
 * given, the small views in one call and the page in another.
 */
#include "game/collectables/spellcards/views/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/collectables/spellcards/SpellInfo.h"
#include "game/collectables/spellcards/views/SpellCardCollectionBadging.h"
#include "game/collectables/spellcards/views/SpellCardCollectionCell.h"
#include "game/collectables/spellcards/views/SpellCardFrameDisplay.h"
#include "game/collectables/spellcards/views/StandaloneSpellCard.h"

namespace vusk::game {

void RegisterSpellCardViewTypes(engine::TypeRegistry& types) {
    types.Add<SpellCardFrameDisplay, SpellCardCollectionCell, SpellCardCollectionBadging, StandaloneSpellCard>();
    types.Add<SpellInfo>();
}

} // namespace vusk::game
