#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/app/format/NumberFormatter.h"
#include "game/collectables/CollectableTypes.h"

#include <vector>

namespace vusk::engine {
class Image;
}
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class ChestDefinition;
class CollectablePopulator;
class EventLadderDefinition;
class MonsterChestRarity;
class PVEEventRaidManager;
class RewardDefinition;

/// One step of the event's ladder: the points that reach it, what its chest pays, and whether it waits to be claimed
/// or was claimed. What the chest pays decides the look: a currency's icon, the amounts of two currencies, a chest of
/// monsters with the least it brings of each rarity, a relic, or the card of the monster it names.
class LadderPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<LadderPopulator>& type);

    void Populate(const EventLadderDefinition* definition, int index);
    void Depopulate();
    /// The claim button of a step claims every step that is reached, through the ladder tab that holds it.
    void Claim();
    /// Shows the first step that is not both reached and claimed, and gives the bar's fill towards it: 1 once it is
    /// reached. Every step done leaves the view empty.
    float ShowNextStep(const PVEEventRaidManager& events);
    /// The index of that step, -1 when all are done.
    static int NextStepIndex(const PVEEventRaidManager& events);

    /// The kind of what the reward pays, and the rarity of its first monster option that has one.
    struct RewardKind {
        CollectableType type = CollectableType::Unknown;
        Rarity rarity = Rarity::None;
    };
    static RewardKind DetermineType(const RewardDefinition& reward);
    /// The gold that the reward pays at the dungeon's present output, somewhere between its least and its most.
    static NumberFormatter::NumberComponents DetermineComponents(const RewardDefinition& reward);
    /// The step's title: the chest's name for monsters, else the amounts with their currencies' names.
    std::string DetermineName(const RewardDefinition& reward, const ChestDefinition& chest) const;

    CollectableType Kind() const { return m_kind.type; }

private:
    void ShowReward(const RewardDefinition& reward, const ChestDefinition& chest);
    std::string Labelled(const std::string& labelKey, const std::string& amount) const;
    std::string GoldPart(const RewardDefinition& reward) const;

    engine::Ref<Vorlan::SmartText> m_title;
    engine::Ref<Vorlan::SmartText> m_specialTitle;
    engine::Ref<Vorlan::SmartText> m_points;
    engine::Ref<Vorlan::SmartText> m_specialPoints;
    engine::Ref<engine::Image> m_chestIcon;
    engine::Ref<engine::Node> m_chestItem;
    engine::Ref<engine::Node> m_relicIcon;
    /// The items of two currencies paid together, each with its amount.
    engine::Ref<engine::Node> m_goldItem;
    engine::Ref<engine::Node> m_prestigeItem;
    engine::Ref<engine::Node> m_raidKeyItem;
    engine::Ref<Vorlan::SmartText> m_goldAmount;
    engine::Ref<Vorlan::SmartText> m_prestigeAmount;
    engine::Ref<Vorlan::SmartText> m_raidKeyAmount;
    engine::Ref<engine::Node> m_goldIcon;
    engine::Ref<engine::Node> m_gemIcon;
    engine::Ref<engine::Node> m_prestigeIcon;
    engine::Ref<engine::Node> m_raidKeyIcon;
    engine::Ref<CollectablePopulator> m_monsterCard;
    engine::Ref<engine::Node> m_claimed;
    engine::Ref<engine::Node> m_claimButton;
    engine::Ref<engine::Node> m_lightRays;
    engine::Ref<engine::Node> m_sparkles;
    engine::Ref<engine::Node> m_nextReward;
    std::vector<engine::Ref<MonsterChestRarity>> m_rarityWidgets;
    engine::Ref<engine::Node> m_defaultContainer;
    engine::Ref<engine::Node> m_specialContainer;
    engine::Ref<engine::Node> m_defaultLightRays;
    engine::Ref<engine::Node> m_specialLightRays;
    std::string m_goldKey = "#GOLD";
    std::string m_prestigeKey = "#CHI";
    std::string m_raidKeyKey = "#LOTUS";
    std::string m_gemKey = "#GEM";
    std::string m_relicShardKey = "#RELICSHARD";
    std::string m_masterShardKey = "#MASTERSHARD";
    std::string m_pointsKey = "PVP_POINT_SHORT";
    RewardKind m_kind;
    /// The gold amount that the step's item shows.
    NumberFormatter::NumberComponents m_gold;
};

} // namespace vusk::game
