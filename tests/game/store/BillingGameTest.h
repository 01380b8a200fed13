#pragma once

#include "base/Json.h"
#include "desktop/services/LocalAnalytics.h"
#include "desktop/services/LocalBilling.h"
#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineGameTest.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/store/StoreManager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vusk::game {

inline std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The game on today's date beside the real server and the local billing stand-in, for purchases made through the
/// stand-in's sheet, and what those purchases left behind: the stand-in's ledger and the purchases reported.
class BillingGameTest : public test::OnlineGameTest {
protected:
    BillingGameTest() {
        m_game.Clock().Set(static_cast<double>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count()));
        StartServer();
        EXPECT_TRUE(ServerListens()) << m_server->Log();
    }

    /// Ready to play, logged in, and the prices of `product` known.
    void Begin(std::string_view product) {
        using namespace std::chrono_literals;
        Play("wait-ready\nwait-gone AppStart/Loading/Back");
        ASSERT_TRUE(PlayUntil([] { return Online().LoggedIntoTessix(); }));
        ASSERT_TRUE(PlayUntil([product] {
            const auto found = Product(product);
            return found && found->PurchaseInformation() && found->PurchaseInformation()->Pricing;
        }));
    }

    /// Closes the thank-you popups and opens the chests that the purchases bring, until nothing is in flight, as a
    /// player does.
    void CollectPurchases() {
        using namespace std::chrono_literals;
        for (int round = 0; round < 4; ++round) {
            Purchases().FixIncompletedTransactions();
            PlayUntil(
                [] {
                    const PopupType top = Scenes().CurrentPopupType();
                    return top == PopupType::ThankYou || top == PopupType::ChestSummary ||
                           (!Purchases().IsProcessingTransaction() && !Purchases().HasPendingTransactions());
                },
                10s);
            if (Scenes().CurrentPopupType() == PopupType::ThankYou) {
                Play("wait-for ThankYou/Panel/Buttons/Continue\ntap ThankYou/Panel/Buttons/Continue\n"
                     "wait-gone ThankYou/Panel");
            }
            for (int tap = 0; tap < 20 && Scenes().CurrentPopupType() == PopupType::ChestSummary; ++tap) {
                if (Play("screen").find("Summary/Continue") != std::string::npos) {
                    Play("wait 0.6\ntap Summary/Continue\nwait-gone ChestSummary");
                } else {
                    Play("wait 0.8\ntap ChestSummary/Backdrop");
                }
            }
            m_game.Wait(0.5);
        }
    }

    static OnlineServiceManager& Online() { return *ManagerCollection::Get<OnlineServiceManager>(); }
    static PurchaseManager& Purchases() { return *ManagerCollection::Get<PurchaseManager>(); }
    static SceneTransitionManager& Scenes() { return *ManagerCollection::Get<SceneTransitionManager>(); }
    static std::shared_ptr<Vorlan::StoreProduct> Product(std::string_view id) {
        return Vorlan::StoreManager::Instance()->Catalogue().TryGetProduct(id);
    }
    static desktop::LocalBilling& Billing() {
        return dynamic_cast<desktop::LocalBilling&>(engine::Service<platform::IBilling>());
    }
    static double Gems() { return Profile::Instance()->GetWallet(Currency::PremiumCurrency).Value(); }
    /// One of the stand-in's switches.
    static void Switch(std::string_view name, bool on) {
        engine::Service<engine::IPreferences>().SetInt(name, on ? 1 : 0);
    }

    std::vector<desktop::LocalBilling::Record> Ledger() const { return Billing().Ledger(); }
    static std::size_t Consumed() {
        std::size_t consumed = 0;
        for (const auto& record : Billing().Ledger()) {
            consumed += record.consumed ? 1 : 0;
        }
        return consumed;
    }

    /// The game's own files that hold the text anywhere: all but billing's.
    std::vector<std::string> FilesHolding(const std::string& text) const {
        std::vector<std::string> holding;
        const std::filesystem::path billing = std::filesystem::path(m_dataFolder.Path()) / "billing";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dataFolder.Path())) {
            if (entry.is_regular_file() && !entry.path().string().starts_with(billing.string()) &&
                ReadFile(entry.path().string()).find(text) != std::string::npos) {
                holding.push_back(entry.path().string());
            }
        }
        return holding;
    }

    /// The purchases that the engine's analytics service was told of, each with its parameters.
    std::vector<JsonValue> PurchaseEvents() const { return AnalyticsEvents("Real Purchase Success"); }
};

} // namespace vusk::game
