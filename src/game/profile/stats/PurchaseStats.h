#pragma once

#include "base/Tracked.h"
#include "game/app/managers/IInitialised.h"
#include "game/profile/IProfileDelegate.h"

#include <vector>

namespace vusk::Vorlan {
struct Purchasing;
class StoreProduct;
} // namespace vusk::Vorlan

namespace vusk::game {

/// Remembers every purchase with real money, so that offers can suit what the player spends. LifetimeStats owns it.
class PurchaseStats final : public Tracked, public IInitialised, public IProfileDelegate {
public:
    /// The purchases of one product, in one way, at one price.
    struct PurchaseInfo {
        std::string Identifier;
        std::string PurchasingName;
        double PurchaseCost = 0;
        /// 0 stands for a purchase from before times were kept.
        std::vector<double> PurchasedTimeStamps;

        int PurchaseCount() const { return static_cast<int>(PurchasedTimeStamps.size()); }
    };

    /// With no `purchasing`, that of the product's default. A price that is not known is 0.
    static double GetPrice(const Vorlan::StoreProduct& product, const Vorlan::Purchasing* purchasing);

    const std::vector<PurchaseInfo>& Purchases() const { return m_purchaseStats; }
    void ClearPurchases() { m_purchaseStats.clear(); }
    double AverageSpendings() const;

    void Initialise() override;
    void Shutdown() override;

    std::string Id() const override { return "PurchaseStats"; }
    void SaveProfile() override;
    /// Throws for a record that cannot be read.
    void LoadProfile() override;
    void PostLoadProfile() override {}

private:
    static PurchaseInfo CreatePurchaseInfo(const Vorlan::StoreProduct& product, const Vorlan::Purchasing* purchasing);

    void OnPurchaseMade(const Vorlan::StoreProduct& product, const Vorlan::Purchasing* purchasing);
    void CarryOverOldPurchases();

    std::vector<PurchaseInfo> m_purchaseStats;
};

} // namespace vusk::game
