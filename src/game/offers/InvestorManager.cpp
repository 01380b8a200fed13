/*
 * Combines two flags, one for the investment subscription and one for the investment card, into a
 * single status. Change events from the two offer managers set the flags between Initialise and
 * Shutdown, and a profile load reads the card's flag afresh. Each update of a flag is followed by
 * a raise of the combined status.
 */
#include "game/offers/InvestorManager.h"

#include "engine/Global.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/offers/MonthlyCardManager.h"
#include "game/offers/SubscriptionManager.h"

namespace vusk::game {

bool InvestorManager::IsInvestor() {
    const auto manager = ManagerCollection::Get<InvestorManager>();
    return manager && (manager->m_active || manager->m_cardActive);
}

Event<bool>& InvestorManager::StatusChanged() {
    struct Tag {
        Event<bool> changed;
    };
    return engine::Global<Tag>().changed;
}

void InvestorManager::Initialise() {
    SubscriptionManager::SubscriptionChanged().Add(this, &InvestorManager::OnSubscriptionChanged);
    MonthlyCardManager::CardChanged().Add(this, &InvestorManager::OnCardChanged);
}

void InvestorManager::Shutdown() {
    SubscriptionManager::SubscriptionChanged().RemoveAll(this);
    MonthlyCardManager::CardChanged().RemoveAll(this);
}

void InvestorManager::OnSubscriptionChanged(const std::string& productId, bool active) {
    if (productId == SubscriptionID) {
        m_active = active;
        // The combined status goes out, not `active`: a subscription that ends while the card
        // still runs raises true.
        StatusChanged().Raise(IsInvestor());
    }
}

void InvestorManager::OnCardChanged(const std::string& productId, bool active) {
    if (productId == MonthlyCardID) {
        m_cardActive = active;
        StatusChanged().Raise(IsInvestor());
    }
}

// Without the card manager or the card, the flag keeps its value and nothing is raised.
void InvestorManager::PostLoadProfile() {
    const auto cards = ManagerCollection::Get<MonthlyCardManager>();
    if (const auto card = cards ? cards->GetMonthlyCard(MonthlyCardID) : nullptr) {
        m_cardActive = card->DailyRewardsRemaining() > 0;
        StatusChanged().Raise(IsInvestor());
    }
}

} // namespace vusk::game
