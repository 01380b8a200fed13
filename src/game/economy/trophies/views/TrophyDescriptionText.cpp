/*
 * Fills the text's parameter with the current location's trophy multiplier, formatted to a
 * precision of 2. The value is read in OnEnable alone, so a trophy earned while the text is
 * showing appears at the next enabling.
 */
#include "game/economy/trophies/views/TrophyDescriptionText.h"

#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/economy/trophies/TrophyManager.h"
#include "vorlan/localisation/LocaliseTextExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void TrophyDescriptionText::Describe(engine::Type<TrophyDescriptionText>& type) {
    type.Field("descriptionText", &TrophyDescriptionText::m_descriptionText);
}

void TrophyDescriptionText::OnEnable() {
    const auto trophies = ManagerCollection::Get<TrophyManager>();
    const auto dungeon = EnvironmentManager::Instance();
    if (!m_descriptionText || !trophies) {
        return;
    }
    // Without a dungeon the text describes location 0. A location outside the cases still gets a
    // number, as the manager answers 1 for it.
    const double multiplier = trophies->GetEnvironmentMultiplier(dungeon ? dungeon->CurrentEnvironmentIndex() : 0);
    Vorlan::LocaliseTextExtensions::SetParams(*m_descriptionText,
                                              {NumberFormatter::CurrencyToString(multiplier, 2, true, false)});
}

} // namespace vusk::game
