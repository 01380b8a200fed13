/*
 * Reduces a chest's reward to a single headline and fills a reward cell with it. Populate looks
 * the reward up by the chest's reward id, then tests gems, raid keys, gold together with prestige,
 * and collectables in that order; the first match decides what is shown and ends the search. On
 * the way it records the type, the rarity and whether the headline is a collectable, so the
 * getters describe a chest only once Populate has run.
 */
#include "game/rewards/chests/views/CollectionRarityPopulator.h"

#include "base/Format.h"
#include "base/Random.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseText.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

void CollectionRarityPopulator::Describe(engine::Type<CollectionRarityPopulator>& type) {
    using P = CollectionRarityPopulator;
    type.Field("countLabel", &P::m_countLabel)
        .Field("typeText", &P::m_typeText)
        .Field("typeLocalise", &P::m_typeLocalise)
        .Field("collectableIcon", &P::m_collectableIcon)
        .Field("collectableContainer", &P::m_collectableContainer)
        .Field("keyText", &P::m_keyText)
        .Field("premiumText", &P::m_premiumText)
        .Field("goldText", &P::m_goldText)
        .Field("chiText", &P::m_chiText);
}

// Tints the type text alone; the count and the currency lines keep their colours.
void CollectionRarityPopulator::SetMonsterTextColor(engine::Color color) {
    if (m_typeText) {
        m_typeText->SetColor(color);
    }
}

// Picks the line by comparing pointers, so the argument has to be one of the four members. Null
// hides the lines that are set, which the collectable headline uses before it shows its own
// container.
void CollectionRarityPopulator::ShowOnly(Vorlan::SmartText* line) {
    Hide(m_collectableContainer);
    for (const auto& other : {m_keyText, m_premiumText, m_goldText, m_chiText}) {
        SetVisible(other, other.Get() == line);
    }
}

void CollectionRarityPopulator::Populate(const ChestDefinition& chestDefinition) {
    const auto rewards = ManagerCollection::Get<RewardManager>();
    const auto reward = rewards ? rewards->FindReward(chestDefinition.RewardID()) : nullptr;
    // Cleared before the reward is checked, so that a cell filled a second time does not report
    // the previous chest's result when the lookup fails.
    m_populatedRarity = Rarity::None;
    m_populatedType = CollectableType::Unknown;
    m_isCollectable = false;
    if (!reward) {
        return;
    }
    // The currencies are tested by their minimum, so an amount that may roll to zero never becomes
    // the headline. A reward with at least 10 gems and 3 keys shows the 10 gems and leaves the
    // keys out.
    if (reward->PremiumCurrencyMin() >= 1) {
        m_populatedType = CollectableType::PremiumCurrency;
        ShowOnly(m_premiumText.Get());
        SetText(m_premiumText.Get(), "<img=premium/> {0}", {reward->PremiumCurrencyMin()});
        return;
    }
    if (reward->RaidKeysCurrencyMin() >= 1) {
        m_populatedType = CollectableType::RaidKeyCurrency;
        ShowOnly(m_keyText.Get());
        SetText(m_keyText.Get(), "<img=attack_key/> {0}", {reward->RaidKeysCurrencyMin()});
        return;
    }
    // Both halves are required: a reward with minutes of gold but no prestige, or with only a
    // fixed sum of gold, falls through to the collectables.
    if (reward->SoftCurrencyMinutesMin() > 0 && reward->PrestigeCurrencyMin() >= 1) {
        m_populatedType = CollectableType::SoftAndPrestigeCurrency;
        // An estimate of the gold, drawn as a roll of the reward would draw it.
        Random random(static_cast<std::uint32_t>(ZVKTime::UtcNow().Ticks()));
        // Two separate draws let the fixed gold and the minutes of income vary independently. The
        // clock seeds them, so filling the cell again can give a different figure.
        const double u1 = random.NextDouble();
        const double u2 = random.NextDouble();
        const auto rooms = CurrencyGeneratorManager::Instance();
        constexpr auto filter =
            MultiplierTypes::Spell | MultiplierTypes::Trophy | MultiplierTypes::Wheel | MultiplierTypes::OnlyOnline;
        // Without the generator manager the income counts as zero, which leaves only the fixed
        // part of the gold.
        const double perSecond = rooms ? rooms->CalculateTotalMultipliedOutputPerSecond(filter) : 0.0;
        // Fixed gold plus minutes of income turned into seconds. With 100 to 200 gold, 10 to 20
        // minutes, both draws at 0.5 and 2 gold per second, this is 150 + 15 * 60 * 2 = 1950.
        const double gold = reward->SoftCurrencyMin() + u1 * (reward->SoftCurrencyMax() - reward->SoftCurrencyMin()) +
                            (reward->SoftCurrencyMinutesMin() +
                             u2 * (reward->SoftCurrencyMinutesMax() - reward->SoftCurrencyMinutesMin())) *
                                60 * perSecond;
        // This headline uses two lines at once, which ShowOnly cannot leave visible, so the other
        // parts are hidden one by one.
        Hide(m_premiumText);
        Hide(m_collectableContainer);
        Hide(m_keyText);
        const auto parts = NumberFormatter::GetNumberComponents(gold, 2, true, false);
        SetText(m_goldText.Get(), "<img=soft/> {0} {1}", {parts.Number, parts.Suffix});
        SetText(m_chiText.Get(), "<img=prestige/> {0}", {reward->PrestigeCurrencyMin()});
        Show(m_goldText);
        Show(m_chiText);
        return;
    }
    int count = 0;
    // The order is a ranking: the first list that is not empty sets the type, and its first option
    // sets the rarity. Monsters therefore come before traps, and traps before spell cards.
    const std::pair<std::vector<RewardDefinition::CharacterRewardOption>, CollectableType> kinds[] = {
        {reward->CreateListOfCharacterRewardOptions(), CollectableType::Monster},
        {reward->CreateListOfTrapRewardOptions(), CollectableType::Trap},
        {reward->CreateListOfSpellRewardOptions(), CollectableType::SpellCard},
    };
    bool found = false;
    for (const auto& [options, kind] : kinds) {
        if (!found && !options.empty()) {
            m_populatedRarity = options.front().Rarity;
            m_populatedType = kind;
            found = true;
        }
    }
    // Needs the rarity from the loop above, and adds up that rarity over all three lists, not only
    // the one that set the type. Two Common monsters and three Common traps give type Monster and
    // a count of 5; options of other rarities add nothing.
    for (const auto& [options, kind] : kinds) {
        for (const auto& option : options) {
            count += found && option.Rarity == m_populatedRarity ? option.MinDuplicates : 0;
        }
    }
    // The type and rarity may already be set at this point, while m_isCollectable is still false.
    // Callers need that flag to know that a count of at least one was found.
    if (count < 1) {
        return;
    }
    m_isCollectable = true;
    Hide(m_collectableIcon);
    Hide(m_countLabel);
    SetText(m_countLabel.Get(), std::to_string(count));
    // Spell cards and traps have their own word; monsters take the last branch.
    const std::string_view word = m_populatedType == CollectableType::SpellCard ? LocalisationStrings::Spell()
                                  : m_populatedType == CollectableType::Trap    ? LocalisationStrings::Trap()
                                                                                : LocalisationStrings::Chest();
    if (m_typeLocalise) {
        m_typeLocalise->SetParameters({std::string(), Vorlan::Localisation::Translate(word)});
    }
    ShowOnly(nullptr);
    Show(m_collectableContainer);
}

} // namespace vusk::game
