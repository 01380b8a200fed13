#pragma once

#include "engine/scene/Component.h"
#include "game/rewards/chests/views/ChestOpenScreen.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class ChestOpenMonster;
class ChestOpenSpellCard;
class ChestOpenTrap;

/// The last page of a chest opening: a card for each collectable, up to MaxDisplayCards, and a line for each
/// currency. One sound sums it up, the most valuable kind of line or card that it shows.
class ChestOpenSummary final : public engine::Component {
public:
    VUSK_NESTED_ENUM(SoundType, None = 0, Character = 1, SpellCard = 2, Trap = 3, Soft = 4, Premium = 5, Prestige = 6,
                     RaidKey = 7, Pet = 8);

    static void Describe(engine::Type<ChestOpenSummary>& type);

    void Initialise(const std::vector<PendingReward>& rewards, const LeaderboardDailyReward* dailyReward);
    static void PlayRewardSound(SoundType soundType);

    int MaxDisplayCards() const { return m_maxDisplayCards; }
    int DisplayedCards() const { return m_cardCount; }

private:
    void ShowLine(engine::Ref<engine::Node>& container, Vorlan::SmartText* line, std::string_view icon, double amount,
                  int precision);

    int m_maxDisplayCards = 6;
    engine::Ref<engine::Node> m_collectionParent;
    engine::Ref<engine::Node> m_collectionGridParent;
    engine::Ref<ChestOpenSpellCard> m_spellCardTemplate;
    engine::Ref<ChestOpenMonster> m_monsterTemplate;
    engine::Ref<ChestOpenTrap> m_trapTemplate;
    engine::Ref<engine::Node> m_petTemplate;
    engine::Ref<engine::Node> m_currencyParent;
    engine::Ref<engine::Node> m_premiumContainer;
    engine::Ref<Vorlan::SmartText> m_premiumText;
    engine::Ref<engine::Node> m_softContainer;
    engine::Ref<Vorlan::SmartText> m_softText;
    engine::Ref<engine::Node> m_prestigeContainer;
    engine::Ref<Vorlan::SmartText> m_prestigeText;
    engine::Ref<engine::Node> m_raidKeyContainer;
    engine::Ref<Vorlan::SmartText> m_raidKeyText;
    engine::Ref<engine::Node> m_artifactContainer;
    engine::Ref<Vorlan::SmartText> m_artifactText;
    int m_cardCount = 0;
    /// The cards of the last filling, which the next one takes away.
    std::vector<engine::Ref<engine::Node>> m_cards;
};

} // namespace vusk::game
