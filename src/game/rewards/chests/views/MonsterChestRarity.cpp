/*
 * Adds up the least number of collectables that a chest's reward gives in the row's own rarity,
 * and shows the sum or blanks the row. Initialise does all the work and can be called again for
 * another chest.
 */
#include "game/rewards/chests/views/MonsterChestRarity.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

void MonsterChestRarity::Describe(engine::Type<MonsterChestRarity>& type) {
    type.Field("countLabel", &MonsterChestRarity::m_countLabel)
        .Field("icon", &MonsterChestRarity::m_icon)
        .Field("monsterRarity", &MonsterChestRarity::m_monsterRarity);
}

void MonsterChestRarity::Initialise(const ChestDefinition& chestDefinition) {
    const auto rewards = ManagerCollection::Get<RewardManager>();
    const auto reward = rewards ? rewards->FindReward(chestDefinition.RewardID()) : nullptr;
    // Starts from zero on each call, so a row reused for a new chest does not add to the old sum.
    m_count = 0;
    if (reward) {
        // The braced list keeps the three returned lists alive for the whole loop. Minimums of 2
        // from monsters and 3 from traps in this rarity give "5+".
        for (const auto& options :
             {reward->CreateListOfCharacterRewardOptions(), reward->CreateListOfTrapRewardOptions(),
              reward->CreateListOfSpellRewardOptions()}) {
            for (const auto& option : options) {
                m_count += option.Rarity == m_monsterRarity ? option.MinDuplicates : 0;
            }
        }
    }
    // A reward that is not found ends here with a count of zero, the same as one without this
    // rarity: no text and no icon.
    SetText(m_countLabel.Get(), m_count >= 1 ? std::to_string(m_count) + "+" : std::string());
    SetVisible(m_icon, m_count > 0);
}

} // namespace vusk::game
