#pragma once

#include "game/app/data/Database.h"

#include <string>

namespace vusk::game {

/// The game-data row of a subscription or monthly card product, found through the product's "sub_id": the three
/// spells that it runs while it lasts, and the chest that a monthly card pays each day.
class SubscriptionDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<SubscriptionDefinition>& type);

    std::string ID() const override { return m_subscriptionId; }
    const std::string& SpellId1() const { return m_spellId1; }
    const std::string& SpellId2() const { return m_spellId2; }
    const std::string& SpellId3() const { return m_spellId3; }
    const std::string& DailyChestId() const { return m_dailyChestId; }

    std::string m_subscriptionId;
    std::string m_spellId1;
    std::string m_spellId2;
    std::string m_spellId3;
    std::string m_dailyChestId;
};

class SubscriptionDatabase final : public SerializableDatabase<SubscriptionDefinition> {};

} // namespace vusk::game
