/*
 * Turns a card's copies and the cost of its next level into a text and a bar fill.
 */
#include "game/collectables/spellcards/views/SpellCardDuplicates.h"

#include "base/Format.h"
#include "engine/canvas/widgets/Slider.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/ui/widgets/UIExtensions.h"

#include <algorithm>

namespace vusk::game {

void ShowSpellCardDuplicates(const SpellCard& card, engine::Slider* bar, Vorlan::SmartText* count) {
    const int needed = card.IsLevelMaxed() ? -1 : card.DuplicatesRequiredForNextLevel();
    // A cost of 0 or less means no next level and keeps 0 out of the division. 3 copies of 4 fill
    // 0.75; 6 of 4 stop at 1.
    const bool open = needed > 0;
    UIExtensions::SetText(count,
                          open ? Format("{0}/{1}", card.Duplicates(), needed) : std::to_string(card.Duplicates()));
    if (bar) {
        bar->SetNormalisedValue(
            open ? std::min(1.0F, static_cast<float>(card.Duplicates()) / static_cast<float>(needed)) : 1.0F);
    }
}

} // namespace vusk::game
