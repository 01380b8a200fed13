#pragma once

#include "platform/IAnalyticsServices.h"
#include "vorlan/analytics/AnalyticsProvider.h"

namespace vusk::Vorlan {

/// Records events and purchases with the cloud analytics service, whose manager it makes on first use and keeps.
/// Numbers become metrics and everything else text, in pieces of at most 255 characters.
class AmazonAnalyticsProvider final : public AnalyticsProvider {
public:
    static constexpr std::size_t MAX_TEXT = 255;

    static void Describe(engine::Type<AmazonAnalyticsProvider>& type);

    void ResumeSession() override;
    void PauseSession() override;
    void Send(const AnalyticEvent& analyticEvent) override;
    void MonetisationEvent(const ProductPurchase& purchase, int quantity) override;

    /// Adds a text under the name, or, when it is longer than a piece, each piece under the name and its number.
    static void AddLongText(platform::ICloudAnalytics::CustomEvent& event, std::string_view name,
                            std::string_view value);

private:
    platform::ICloudAnalytics::Manager* EnsureManager();

    // Settings. They name the account and its pool; none of them is a secret.
    std::string m_accountIdentifier;
    std::string m_mobileAnalyticsApplicationIdentifier;
    std::string m_identityPoolIdentifier;
    std::string m_unauthenticatedRole;
    std::string m_authenticatedRole;
    std::string m_cognitoRegion = "us-east-1";
    std::string m_mobileAnalyticsRegion = "us-east-1";

    platform::ICloudAnalytics::Manager* m_manager = nullptr;
};

} // namespace vusk::Vorlan
