/*
 * Draws one step of an event's ladder: its points, what its chest pays and whether it can be
 * claimed. Populate looks up the chest and then the chest's reward, and ShowReward picks the
 * icons, amounts or card for the kind that DetermineType works out. ShowNextStep takes the same
 * path for a view that holds a single step: it clears the view, finds the first unfinished step,
 * fills the view with it and returns the bar's fill. A view can be filled again and again, so
 * Populate starts by hiding what an earlier step may have shown. Managers are looked up at each
 * use and tested for null.
 */
#include "game/events/views/LadderPopulator.h"

#include "base/Random.h"
#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/views/CollectablePopulator.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/multipliers/MultiplierTypes.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/events/views/EventHubPopup.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestVisualsDatabase.h"
#include "game/rewards/chests/RewardDefinition.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/rewards/chests/views/MonsterChestRarity.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

// Binds the members to the names that content uses for them. The text keys are bound as well, so
// content can replace the defaults set in the class. "Claim" is bound as an action rather than a
// field.
void LadderPopulator::Describe(engine::Type<LadderPopulator>& type) {
    type.Field("title", &LadderPopulator::m_title)
        .Field("specialTitle", &LadderPopulator::m_specialTitle)
        .Field("points", &LadderPopulator::m_points)
        .Field("specialPoints", &LadderPopulator::m_specialPoints)
        .Field("chestIcon", &LadderPopulator::m_chestIcon)
        .Field("chestItem", &LadderPopulator::m_chestItem)
        .Field("relicIcon", &LadderPopulator::m_relicIcon)
        .Field("goldItem", &LadderPopulator::m_goldItem)
        .Field("prestigeItem", &LadderPopulator::m_prestigeItem)
        .Field("raidKeyItem", &LadderPopulator::m_raidKeyItem)
        .Field("goldAmount", &LadderPopulator::m_goldAmount)
        .Field("prestigeAmount", &LadderPopulator::m_prestigeAmount)
        .Field("raidKeyAmount", &LadderPopulator::m_raidKeyAmount)
        .Field("goldIcon", &LadderPopulator::m_goldIcon)
        .Field("gemIcon", &LadderPopulator::m_gemIcon)
        .Field("prestigeIcon", &LadderPopulator::m_prestigeIcon)
        .Field("raidKeyIcon", &LadderPopulator::m_raidKeyIcon)
        .Field("monsterCard", &LadderPopulator::m_monsterCard)
        .Field("claimed", &LadderPopulator::m_claimed)
        .Field("claimButton", &LadderPopulator::m_claimButton)
        .Field("lightRays", &LadderPopulator::m_lightRays)
        .Field("sparkles", &LadderPopulator::m_sparkles)
        .Field("nextReward", &LadderPopulator::m_nextReward)
        .Field("rarityWidgets", &LadderPopulator::m_rarityWidgets)
        .Field("defaultContainer", &LadderPopulator::m_defaultContainer)
        .Field("specialContainer", &LadderPopulator::m_specialContainer)
        .Field("defaultLightRays", &LadderPopulator::m_defaultLightRays)
        .Field("specialLightRays", &LadderPopulator::m_specialLightRays)
        .Field("goldKey", &LadderPopulator::m_goldKey)
        .Field("prestigeKey", &LadderPopulator::m_prestigeKey)
        .Field("raidKeyKey", &LadderPopulator::m_raidKeyKey)
        .Field("gemKey", &LadderPopulator::m_gemKey)
        .Field("relicShardKey", &LadderPopulator::m_relicShardKey)
        .Field("masterShardKey", &LadderPopulator::m_masterShardKey)
        .Field("pointsKey", &LadderPopulator::m_pointsKey)
        .Action("Claim", &LadderPopulator::Claim);
}

// The step keeps no claim logic of its own: it looks up through its parents for the ladder tab and
// hands the claim over. In a view outside such a tab the call does nothing.
void LadderPopulator::Claim() {
    if (auto* tab = GetComponentInParent<EventHubLadderTab>(engine::Search::All)) {
        tab->Claim();
    }
}

// The index must be the position of the definition in the event's ladder, because the claimed
// state is looked up by index while the points and the chest come from the definition. A null
// definition only hides the reward items; the texts and the claim nodes stay as they are, and
// Depopulate is what clears those.
void LadderPopulator::Populate(const EventLadderDefinition* definition, int index) {
    for (engine::Node* item : {NodeOf(m_chestIcon), m_chestItem.Get(), m_relicIcon.Get(), m_goldItem.Get(),
                               m_prestigeItem.Get(), m_raidKeyItem.Get(), m_goldIcon.Get(), m_gemIcon.Get(),
                               m_prestigeIcon.Get(), m_raidKeyIcon.Get(), NodeOf(m_monsterCard)}) {
        Hide(item);
    }
    if (!definition) {
        return;
    }
    // The formatter gets 0 for a requirement below a million and 2 from a million on, so 999,999
    // and 1,000,000 are written by different settings. The translated unit follows after a space.
    const int required = definition->RequiredPoints();
    const std::string points =
        NumberFormatter::GetNumberComponents(required, required < 1'000'000 ? 0 : 2, true).Full() + " " +
        Vorlan::Localisation::Translate(m_pointsKey);
    SetText(m_points.Get(), points);
    SetText(m_specialPoints.Get(), points);

    // Reset before the lookups, so that Kind() reports Unknown when the chest or its reward is not
    // found, instead of the kind of the step shown before.
    m_kind = {};
    const auto chests = ManagerCollection::Get<ChestManager>();
    const auto rewards = ManagerCollection::Get<RewardManager>();
    // The chain runs from the step's chest ID to the chest, and from the chest's reward ID to the
    // reward. A gap anywhere in it gives a null reward, and the step then shows its points without
    // a reward.
    const auto chest = chests ? chests->GetChestDefinition(definition->EventChestID()) : nullptr;
    const auto reward = chest && rewards ? rewards->FindReward(chest->RewardID()) : nullptr;
    // A view without a special look shows a special reward in its default one.
    const bool special = reward && reward->IsSpecialReward() && m_specialContainer;
    // The default and the special look are switched as opposites, each with its container, title
    // and light rays, so a view that changes from one to the other never shows both.
    for (engine::Node* node : {m_defaultContainer.Get(), NodeOf(m_title), m_defaultLightRays.Get()}) {
        SetVisible(node, !special);
    }
    for (engine::Node* node : {m_specialContainer.Get(), NodeOf(m_specialTitle), m_specialLightRays.Get()}) {
        SetVisible(node, special);
    }
    // A reward is only looked up once its chest was found, so a reward that is not null means that
    // the chest can be dereferenced too.
    if (reward) {
        ShowReward(*reward, *chest);
    } else {
        // Both titles are emptied, as the view may still hold the title of an earlier step.
        SetText(m_title.Get(), "");
        SetText(m_specialTitle.Get(), "");
    }

    // Claimed and claimable exclude each other. With 500 points required and 500 in total, an
    // unclaimed step is claimable, since reaching the exact number is enough. Without the event
    // manager the step is neither.
    const auto events = ManagerCollection::Get<PVEEventRaidManager>();
    const bool claimed = events && events->IsClaimed(index);
    const bool claimable = events && !claimed && events->GetTotalPoints() >= required;
    Show(m_nextReward);
    SetVisible(m_claimed, claimed);
    for (engine::Node* node : {m_claimButton.Get(), m_lightRays.Get(), m_sparkles.Get()}) {
        SetVisible(node, claimable);
    }
}

// Expects the reward items to be hidden already, as it only turns items on. Both titles are
// written whichever look is in use, because Populate has already decided which of them is visible.
void LadderPopulator::ShowReward(const RewardDefinition& reward, const ChestDefinition& chest) {
    m_kind = DetermineType(reward);
    m_gold = DetermineComponents(reward);
    SetText(m_title.Get(), DetermineName(reward, chest));
    SetText(m_specialTitle.Get(), DetermineName(reward, chest));
    switch (m_kind.type) {
    case CollectableType::SoftCurrency: Show(m_goldIcon); break;
    case CollectableType::PremiumCurrency: Show(m_gemIcon); break;
    case CollectableType::PrestigeCurrency: Show(m_prestigeIcon); break;
    case CollectableType::RaidKeyCurrency: Show(m_raidKeyIcon); break;
    // The rarity widgets read the chest itself, not the reward, so they are initialised with it
    // here. Empty slots in the list are skipped.
    case CollectableType::Monster: {
        const auto chests = ManagerCollection::Get<ChestManager>();
        if (m_chestIcon && chests) {
            m_chestIcon->SetSprite(chests->Visuals().GetClosedSpriteForChestType(chest.Type()));
        }
        Show(m_chestIcon);
        Show(m_chestItem);
        for (const auto& widget : m_rarityWidgets) {
            if (widget) {
                widget->Initialise(chest);
            }
        }
        break;
    }
    // The three pairs share one branch that tests each amount instead of the pair's name. A reward
    // with 30 gold minutes, 5 prestige and 2 raid keys has the type SoftAndPrestigeCurrency, yet
    // all three items are shown.
    case CollectableType::SoftAndPrestigeCurrency:
    case CollectableType::SoftAndRaidKeyCurrency:
    case CollectableType::PrestigeAndRaidKeyCurrency:
        if (reward.SoftCurrencyMinutesMin() > 0) {
            Show(m_goldItem);
            SetText(m_goldAmount.Get(), m_gold.Full());
        }
        if (reward.PrestigeCurrencyMin() > 0) {
            Show(m_prestigeItem);
            SetText(m_prestigeAmount.Get(), std::to_string(reward.PrestigeCurrencyMin()));
        }
        if (reward.RaidKeysCurrencyMin() >= 1) {
            Show(m_raidKeyItem);
            SetText(m_raidKeyAmount.Get(), std::to_string(reward.RaidKeysCurrencyMin()));
        }
        break;
    case CollectableType::Artifact: Show(m_relicIcon); break;
    // Only the first named character gets a card, even if the reward names several. When the list
    // is empty or the character is not found, the card stays hidden.
    case CollectableType::SpecificMonster: {
        const auto named = reward.CreateListOfSpecificCharacterRewards();
        const auto characters = ManagerCollection::Get<CharacterManager>();
        const auto collectable = characters && !named.empty() ? characters->GetCollectableById(named.front()) : nullptr;
        if (collectable && m_monsterCard) {
            Show(m_monsterCard);
            m_monsterCard->Populate(collectable);
        }
        break;
    }
    default: break;
    }
}

// The order of the tests decides the kind. Pairs come before single currencies, since a test for
// gold alone would also match gold with prestige. Premium currency comes before prestige alone, so
// 10 gems with 5 prestige count as PremiumCurrency, while gold with gems counts as SoftCurrency.
// Gold is recognised by its minutes. The monster checks further down replace whatever was found
// here.
LadderPopulator::RewardKind LadderPopulator::DetermineType(const RewardDefinition& reward) {
    const bool gold = reward.SoftCurrencyMinutesMin() > 0;
    const bool prestige = reward.PrestigeCurrencyMin() > 0;
    const bool keys = reward.RaidKeysCurrencyMin() > 0;
    RewardKind kind;
    if (gold && prestige) {
        kind.type = CollectableType::SoftAndPrestigeCurrency;
    } else if (gold && keys) {
        kind.type = CollectableType::SoftAndRaidKeyCurrency;
    } else if (prestige && keys) {
        kind.type = CollectableType::PrestigeAndRaidKeyCurrency;
    } else if (gold) {
        kind.type = CollectableType::SoftCurrency;
    } else if (reward.PremiumCurrencyMin() > 0) {
        kind.type = CollectableType::PremiumCurrency;
    } else if (prestige) {
        kind.type = CollectableType::PrestigeCurrency;
    } else if (reward.RaidKeysCurrencyMin() >= 1) {
        kind.type = CollectableType::RaidKeyCurrency;
    } else if (reward.ArtifactShardMin() > 0) {
        kind.type = CollectableType::Artifact;
    }
    // Any chance at a monster makes the step a chest of monsters, shown by the rarity of its first option.
    for (const auto& option : reward.CreateListOfCharacterRewardOptions()) {
        kind.type = CollectableType::Monster;
        if (kind.rarity == Rarity::None) {
            kind.rarity = option.Rarity;
        }
    }
    // Comes last because a named monster outranks both the currencies and the monster options. The
    // rarity found among the options is kept.
    if (!reward.CreateListOfSpecificCharacterRewards().empty()) {
        kind.type = CollectableType::SpecificMonster;
    }
    return kind;
}

// Adds a flat amount to some minutes of present output, each drawn between its own bounds. With
// 100 to 200 flat gold, 30 to 60 minutes, draws of 0.25 and 0.5 and an output of 10 per second,
// that is 125 + 45 * 60 * 10 = 27,125. The generator is seeded from the clock, so calls at
// different times can give different amounts.
NumberFormatter::NumberComponents LadderPopulator::DetermineComponents(const RewardDefinition& reward) {
    Random random(static_cast<std::uint32_t>(ZVKTime::UtcNow().Ticks()));
    const double r1 = random.NextDouble();
    const double r2 = random.NextDouble();
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    // Without the generator manager the output is 0, which drops the minutes' share and leaves the
    // flat amount.
    const double perSecond =
        generators
            ? generators->CalculateTotalMultipliedOutputPerSecond(MultiplierTypes::Spell | MultiplierTypes::Trophy |
                                                                  MultiplierTypes::Wheel | MultiplierTypes::OnlyOnline)
            : 0;
    const double minutes =
        reward.SoftCurrencyMinutesMin() + r2 * (reward.SoftCurrencyMinutesMax() - reward.SoftCurrencyMinutesMin());
    const double amount = reward.SoftCurrencyMin() + r1 * (reward.SoftCurrencyMax() - reward.SoftCurrencyMin()) +
                          minutes * 60 * perSecond;
    return NumberFormatter::GetNumberComponents(amount, 2, true, false);
}

std::string LadderPopulator::Labelled(const std::string& labelKey, const std::string& amount) const {
    return Vorlan::Localisation::Translate(labelKey) + " x" + amount;
}

// The number goes through Labelled and the suffix is added behind it, so "1.25" with the suffix
// "M" reads like "Gold x1.25 M". Without a suffix no trailing space is left.
std::string LadderPopulator::GoldPart(const RewardDefinition& reward) const {
    // Each title draws its own amount from the reward's range, as the step is shown.
    const NumberFormatter::NumberComponents gold = DetermineComponents(reward);
    const std::string part = Labelled(m_goldKey, gold.Number);
    return gold.Suffix.empty() ? part : part + " " + gold.Suffix;
}

// Works the kind out from the reward again instead of reading m_kind, so it does not depend on
// ShowReward having run. A kind that ShowReward learns to draw needs a case here as well, or its
// title stays empty.
std::string LadderPopulator::DetermineName(const RewardDefinition& reward, const ChestDefinition& chest) const {
    switch (DetermineType(reward).type) {
    case CollectableType::SoftCurrency: return GoldPart(reward);
    case CollectableType::PremiumCurrency: return Labelled(m_gemKey, std::to_string(reward.PremiumCurrencyMin()));
    case CollectableType::PrestigeCurrency:
        return Labelled(m_prestigeKey, std::to_string(reward.PrestigeCurrencyMin()));
    case CollectableType::RaidKeyCurrency: return Labelled(m_raidKeyKey, std::to_string(reward.RaidKeysCurrencyMin()));
    case CollectableType::Monster: return LocalisationStrings::GetFullChestName(chest.Type(), chest.GetChestMode());
    case CollectableType::SoftAndPrestigeCurrency:
    case CollectableType::SoftAndRaidKeyCurrency:
    // Tests the amounts as ShowReward does, so the title names the same currencies that have an
    // item, in the same order: gold, prestige, raid keys.
    case CollectableType::PrestigeAndRaidKeyCurrency: {
        std::vector<std::string> parts;
        if (reward.SoftCurrencyMinutesMin() > 0) {
            parts.push_back(GoldPart(reward));
        }
        if (reward.PrestigeCurrencyMin() > 0) {
            parts.push_back(Labelled(m_prestigeKey, std::to_string(reward.PrestigeCurrencyMin())));
        }
        if (reward.RaidKeysCurrencyMin() >= 1) {
            parts.push_back(Labelled(m_raidKeyKey, std::to_string(reward.RaidKeysCurrencyMin())));
        }
        std::string joined;
        // The separator is put in front of each part but the first, so two parts read "A x5, B x2"
        // and a single part has no comma.
        for (const std::string& part : parts) {
            joined += (joined.empty() ? "" : ", ") + part;
        }
        return joined;
    }
    case CollectableType::Artifact: return Labelled(m_relicShardKey, std::to_string(reward.ArtifactShardMin()));
    case CollectableType::SpecificMonster:
        return Labelled(m_masterShardKey, std::to_string(reward.MinimumSpecificMonsterCollectableRewards()));
    default: return "";
    }
}

// Goes further than the hiding at the start of Populate: the claim state, the next reward marker
// and all texts are cleared too. The default and special containers are left alone, as Populate
// sets them for the next definition.
void LadderPopulator::Depopulate() {
    for (engine::Node* item : {NodeOf(m_chestIcon), m_chestItem.Get(), m_relicIcon.Get(), m_goldItem.Get(),
                               m_prestigeItem.Get(), m_raidKeyItem.Get(), m_goldIcon.Get(), m_gemIcon.Get(),
                               m_prestigeIcon.Get(), m_raidKeyIcon.Get(), NodeOf(m_monsterCard), m_claimed.Get(),
                               m_claimButton.Get(), m_lightRays.Get(), m_sparkles.Get(), m_nextReward.Get()}) {
        Hide(item);
    }
    SetText(m_title.Get(), "");
    SetText(m_specialTitle.Get(), "");
    SetText(m_points.Get(), "");
    SetText(m_specialPoints.Get(), "");
}

// A step is done only when it is both claimed and reached. With steps at 100, 200 and 300 points,
// a total of 250 and only the first one claimed, the result is 1: the second step is reached but
// still waits for its claim. An empty ladder gives -1.
int LadderPopulator::NextStepIndex(const PVEEventRaidManager& events) {
    const auto& ladder = events.Ladder();
    const int total = events.GetTotalPoints();
    for (int i = 0; i < static_cast<int>(ladder.size()); ++i) {
        if (!(events.IsClaimed(i) && total >= ladder[i]->RequiredPoints())) {
            return i;
        }
    }
    return -1;
}

// Clears the view before the search, so that a finished ladder leaves it empty beside a full bar.
float LadderPopulator::ShowNextStep(const PVEEventRaidManager& events) {
    Depopulate();
    const int next = NextStepIndex(events);
    if (next < 0) {
        return 1;
    }
    const auto& ladder = events.Ladder();
    Populate(ladder[next].get(), next);
    const int total = events.GetTotalPoints();
    const int required = ladder[next]->RequiredPoints();
    // The bar runs from the step before, or from 0 for the first step. With 100 before, 300
    // required and a total of 150 the fill is 50 / 200 = 0.25.
    const int previous = next > 0 ? ladder[next - 1]->RequiredPoints() : 0;
    // A reached step that waits for its claim gives a full bar. The second test keeps a step that
    // asks no more than the one before it from dividing by zero or by a negative span.
    if (total >= required || required <= previous) {
        return 1;
    }
    // NextStepIndex has passed every earlier step as reached, so the total is at least the
    // previous requirement and the fill towards a later step does not drop below 0.
    return static_cast<float>(total - previous) / static_cast<float>(required - previous);
}

} // namespace vusk::game
