#pragma once

#include "vorlan/advertising/AdvertisingProvider.h"
#include "vorlan/advertising/Video.h"

#include <map>
#include <set>

namespace vusk::platform {
class IAdvertisingNetwork;
}

namespace vusk::Vorlan {

/// The provider that speaks to the device's advertising network. It offers rewarded videos and the offerwall; the
/// network loads videos by itself, so caching only asks whether one is there.
class MediationProvider final : public AdvertisingProvider {
public:
    static constexpr const char* PROVIDER_ID = "Mediation";

    /// `appKey` is the network's key for this game, a setting.
    MediationProvider(platform::IAdvertisingNetwork& network, std::string appKey);

    std::string ProviderID() const override { return PROVIDER_ID; }
    void StartSession() override;
    void EndSession() override;
    std::string GetVersion() const override;

    bool CanRequestVideos() const override { return true; }
    CacheAdResponse CacheVideo(const std::string& placementId) override;
    std::shared_ptr<Video> GetVideo(const std::string& placementId) override;

    bool ShowOfferwall(const std::string& placementId) override;
    void LoadOfferCredits() override;
    bool IsOfferwallAvailable() const override { return m_offerwallAvailable; }
    void SetUserId(const std::string& userId) override;

private:
    struct CaseBlind {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    void StartNetwork();
    void InvalidateVideos(std::initializer_list<Video::AdState> states);
    void OnAvailabilityChanged(bool available);
    void OnShowFailed(int errorCode);
    void OnClosed();
    void OnRewarded(const std::string& placement, const std::string& reward, int amount);
    void OnCredited(const std::map<std::string, std::string>& credits);

    platform::IAdvertisingNetwork& m_network;
    std::string m_appKey;
    bool m_initialised = false;
    bool m_offerwallAvailable = false;
    std::map<std::string, std::shared_ptr<Video>, CaseBlind> m_activeVideos;
};

} // namespace vusk::Vorlan
