/*
 * Translates sessions, events and purchases into calls on one cloud analytics manager, which
 * EnsureManager supplies to the four entry points. Send walks an event's attributes and sorts them
 * by the type they hold, passing text and booleans through AddLongText. Without a manager each
 * entry point returns quietly, and nothing is queued for later.
 */
#include "vorlan/analytics/AmazonAnalyticsProvider.h"

#include "base/Format.h"
#include "base/Utf8.h"
#include "engine/Engine.h"

namespace vusk::Vorlan {

void AmazonAnalyticsProvider::Describe(engine::Type<AmazonAnalyticsProvider>& type) {
    type.Field("accountIdentifier", &AmazonAnalyticsProvider::m_accountIdentifier)
        .Field("mobileAnalyticsApplicationIdentifier", &AmazonAnalyticsProvider::m_mobileAnalyticsApplicationIdentifier)
        .Field("identityPoolIdentifier", &AmazonAnalyticsProvider::m_identityPoolIdentifier)
        .Field("unauthenticatedRole", &AmazonAnalyticsProvider::m_unauthenticatedRole)
        .Field("authenticatedRole", &AmazonAnalyticsProvider::m_authenticatedRole)
        .Field("cognitoRegion", &AmazonAnalyticsProvider::m_cognitoRegion)
        .Field("mobileAnalyticsRegion", &AmazonAnalyticsProvider::m_mobileAnalyticsRegion);
}

// A missing service is not remembered: m_manager stays null and the next call looks again. The
// settings are read just when the manager is requested, so changing a field after that does not
// reach it.
platform::ICloudAnalytics::Manager* AmazonAnalyticsProvider::EnsureManager() {
    if (m_manager) {
        return m_manager;
    }
    auto* service = engine::FindService<platform::ICloudAnalytics>();
    if (!service) {
        return nullptr;
    }
    service->UseQuietSettings();
    const platform::ICloudAnalytics::Credentials credentials{
        m_accountIdentifier, m_identityPoolIdentifier, m_unauthenticatedRole, m_authenticatedRole, m_cognitoRegion};
    m_manager =
        service->GetOrCreateManager(m_mobileAnalyticsApplicationIdentifier, credentials, m_mobileAnalyticsRegion,
                                    {.allowUseDataNetwork = true, .sessionTimeoutSeconds = 60});
    return m_manager;
}

void AmazonAnalyticsProvider::ResumeSession() {
    if (auto* manager = EnsureManager()) {
        manager->ResumeSession();
    }
}

void AmazonAnalyticsProvider::PauseSession() {
    if (auto* manager = EnsureManager()) {
        manager->PauseSession();
    }
}

void AmazonAnalyticsProvider::AddLongText(platform::ICloudAnalytics::CustomEvent& event, std::string_view name,
                                          std::string_view value) {
    if (name.empty()) {
        return;
    }
    // A single space stands in for an empty value, so the attribute still goes out under its name.
    if (value.empty()) {
        value = " ";
    }
    // The service counts characters, not bytes, and a piece never ends inside a letter.
    if (Utf8Length(value) <= MAX_TEXT) {
        event.attributes.emplace_back(name, value);
        return;
    }
    // Pieces are numbered from 0 and none keeps the bare name. A text of 600 characters under
    // "Note" becomes Note0 and Note1 with 255 characters each, and Note2 with the last 90.
    std::size_t start = 0;
    for (std::size_t piece = 0; start < value.size(); ++piece) {
        std::size_t end = start;
        // DecodeUtf8 moves end past one whole character, so end counts bytes while the loop counts
        // characters: 255 two-byte letters make a piece of 510 bytes. The test against the size
        // ends the last piece with the text.
        for (std::size_t characters = 0; characters < MAX_TEXT && end < value.size(); ++characters) {
            DecodeUtf8(value, end);
        }
        event.attributes.emplace_back(Format("{0}{1}", name, piece), value.substr(start, end - start));
        start = end;
    }
}

void AmazonAnalyticsProvider::Send(const AnalyticEvent& analyticEvent) {
    auto* manager = EnsureManager();
    if (!manager) {
        return;
    }
    platform::ICloudAnalytics::CustomEvent event{analyticEvent.Name(), {}, {}};
    for (const auto& [name, value] : analyticEvent.Attributes()) {
        std::visit(
            [&](const auto& held) {
                using Held = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<Held, std::string>) {
                    AddLongText(event, name, held);
                } else if constexpr (std::is_same_v<Held, bool>) {
                    // This case has to come before the numeric one. A bool converts to double, so
                    // it would otherwise be recorded as the metric 0 or 1.
                    AddLongText(event, name, held ? "True" : "False");
                } else {
                    event.metrics.emplace_back(name, static_cast<double>(held));
                }
            },
            value);
    }
    manager->RecordEvent(event);
}

void AmazonAnalyticsProvider::MonetisationEvent(const ProductPurchase& purchase, int quantity) {
    auto* manager = EnsureManager();
    // The identifier is taken from the store's data alone. Without that entry the purchase is not
    // recorded, even when transactionIdentifier is set.
    const std::string* transactionId = purchase.transactionData.Find("TransactionId");
    if (!manager || !transactionId) {
        return;
    }
    manager->RecordEvent(platform::ICloudAnalytics::MonetizationEvent{
        .itemPrice = static_cast<double>(purchase.price),
        .productId = purchase.productId,
        .formattedItemPrice = purchase.localisedPrice,
        .quantity = static_cast<double>(quantity),
        .currency = purchase.currencyCode,
        .transactionId = *transactionId,
        .store = "Google Play",
    });
}

} // namespace vusk::Vorlan
