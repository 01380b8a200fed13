#pragma once

#include "base/Json.h"
#include "desktop/services/LocalAnalytics.h"
#include "desktop/services/LocalBilling.h"
#include "desktop/services/LocalOnlineServer.h"
#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "server/ServerProcess.h"
#include "server/ServerTesting.h"
#include "support/GameTest.h"
#include "vorlan/store/StoreManager.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace vusk::game {

inline std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The game with the real server and the local billing stand-in, for purchases made through the stand-in's sheet.
class BillingGameTest : public test::GameTest {
protected:
    BillingGameTest() {
        m_game.OnStarting.Add(this, [this] {
            engine::Engine::Current().Provide<platform::IOnlineServer>(
                std::make_shared<desktop::LocalOnlineServer>(desktop::LocalOnlineServer::Options{
                    .serverUrl = m_server->Url(),
                    .secretsPath = server::test::WriteTestSecrets(m_serverFolder.Path()),
                }));
        });
        m_game.Clock().Set(static_cast<double>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count()));
        m_server = std::make_unique<server::test::ServerProcess>(m_serverFolder.Path());
        EXPECT_TRUE(m_server->WaitReady()) << m_server->Log();
    }

    /// Ready to play, logged in, and the prices of `product` known.
    void Begin(std::string_view product) {
        using namespace std::chrono_literals;
        Play("wait-ready\nwait-gone AppStart/Loading/Back");
        ASSERT_TRUE(PlayUntil([] { return Online().LoggedIntoTessix(); }, 20s));
        ASSERT_TRUE(PlayUntil(
            [product] {
                const auto found = Product(product);
                return found && found->PurchaseInformation() && found->PurchaseInformation()->Pricing;
            },
            20s));
    }

    bool PlayUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            m_game.Frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    static OnlineServiceManager& Online() { return *ManagerCollection::Get<OnlineServiceManager>(); }
    static PurchaseManager& Purchases() { return *ManagerCollection::Get<PurchaseManager>(); }
    static std::shared_ptr<Vorlan::StoreProduct> Product(std::string_view id) {
        return Vorlan::StoreManager::Instance()->Catalogue().TryGetProduct(id);
    }
    static desktop::LocalBilling& Billing() {
        return dynamic_cast<desktop::LocalBilling&>(engine::Service<platform::IBilling>());
    }
    static double Gems() { return Profile::Instance()->GetWallet(Currency::PremiumCurrency).Value(); }
    static void Switch(std::string_view name, bool on) {
        engine::Service<engine::IPreferences>().SetInt(name, on ? 1 : 0);
    }

    /// Closes the thank-you popups until nothing is in flight, as a player does.
    void SettlePurchases() {
        using namespace std::chrono_literals;
        for (int round = 0; round < 3; ++round) {
            Purchases().FixIncompletedTransactions();
            PlayUntil(
                [] {
                    return ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupType() ==
                               PopupType::ThankYou ||
                           (!Purchases().IsProcessingTransaction() && !Purchases().HasPendingTransactions());
                },
                5s);
            if (ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupType() == PopupType::ThankYou) {
                Play("wait-for ThankYou/Panel/Buttons/Continue\ntap ThankYou/Panel/Buttons/Continue\nwait-gone "
                     "ThankYou/Panel");
            }
            m_game.Wait(1);
        }
    }

    std::vector<desktop::LocalBilling::Record> Ledger() const { return Billing().Ledger(); }

    /// The purchases that the engine's analytics service was told of, each with its parameters.
    std::vector<JsonValue> PurchaseEvents() const {
        std::vector<JsonValue> events;
        std::ifstream file(m_dataFolder.Path() + "/" + std::string(desktop::LocalEngineAnalytics::FILE_NAME));
        for (std::string line; std::getline(file, line);) {
            const JsonValue record = JSON::Deserialise(line);
            if (record["call"].AsString() == "CustomEvent" && record["name"].AsString() == "Real Purchase Success") {
                events.push_back(record["parameters"]);
            }
        }
        return events;
    }

    server::test::TemporaryFolder m_serverFolder;
    std::unique_ptr<server::test::ServerProcess> m_server;
};

} // namespace vusk::game
