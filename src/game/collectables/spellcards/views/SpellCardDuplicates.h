#pragma once

#include <memory>

namespace vusk::engine {
class Slider;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class SpellCard;

/// Fills a slim gauge with a card's copies towards its next level ("3/4"), or only the copies at its highest level.
void ShowSpellCardDuplicates(const SpellCard& card, engine::Slider* bar, Vorlan::SmartText* count);

} // namespace vusk::game
