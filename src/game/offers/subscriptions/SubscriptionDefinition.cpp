#include "game/offers/subscriptions/SubscriptionDefinition.h"

#include "engine/content/Type.h"

namespace vusk::game {

void SubscriptionDefinition::Describe(engine::Type<SubscriptionDefinition>& type) {
    type.Field("subscriptionId", &SubscriptionDefinition::m_subscriptionId)
        .Field("spellId1", &SubscriptionDefinition::m_spellId1)
        .Field("spellId2", &SubscriptionDefinition::m_spellId2)
        .Field("spellId3", &SubscriptionDefinition::m_spellId3)
        .Field("dailyChestId", &SubscriptionDefinition::m_dailyChestId);
}

} // namespace vusk::game
