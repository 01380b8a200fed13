#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/profile/IProfileDelegate.h"

#include <string>

namespace vusk::game {

/// Whether the player is an investor: one who holds the investment subscription while it runs, or the investment card
/// while it has days left. Nothing is stored; the status follows the changes that the subscriptions and the cards
/// raise after every start.
class InvestorManager final : public engine::Component, public IInitialised, public IProfileDelegate {
public:
    static constexpr std::string_view SubscriptionID = "InvestmentScheme";
    static constexpr std::string_view MonthlyCardID = "MonthlyInvestmentPlan";

    /// False while there is no manager.
    static bool IsInvestor();

    /// With the status, after every change of either part, whether or not the status itself changed.
    static Event<bool>& StatusChanged();

    void Initialise() override;
    void Shutdown() override;
    std::string Id() const override { return "InvestorManager"; }
    void SaveProfile() override {}
    void LoadProfile() override {}
    void PostLoadProfile() override;

private:
    void OnSubscriptionChanged(const std::string& productId, bool active);
    void OnCardChanged(const std::string& productId, bool active);

    bool m_active = false;
    bool m_cardActive = false;
};

} // namespace vusk::game
