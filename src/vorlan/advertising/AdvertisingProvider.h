#pragma once

#include "base/Enum.h"
#include "base/Event.h"

#include <memory>
#include <string>

namespace vusk::Vorlan {

class Video;

/// The answer to a request to fetch an advert.
VUSK_ENUM(CacheAdResponse, SendingRequest, RequestStillInProgress, AdAlreadyCached, NotSupported);

/// One advertising network, as the hub asks it. Its events carry the network's notices.
class AdvertisingProvider : public Tracked {
public:
    virtual ~AdvertisingProvider() = default;

    virtual void Initialise() {}
    virtual bool IsAvailable() const { return true; }
    virtual std::string ProviderID() const = 0;
    virtual void StartSession() = 0;
    virtual void EndSession() = 0;
    virtual std::string GetVersion() const = 0;

    virtual bool CanRequestVideos() const = 0;
    virtual CacheAdResponse CacheVideo(const std::string& placementId) = 0;
    /// Null when the network has none for the placement.
    virtual std::shared_ptr<Video> GetVideo(const std::string& placementId) = 0;

    virtual bool ShowOfferwall(const std::string& placementId) = 0;
    virtual void LoadOfferCredits() = 0;
    virtual bool IsOfferwallAvailable() const = 0;
    virtual void SetUserId(const std::string& userId) = 0;

    Event<> VideoReady;
    Event<> VideoClosed;
    /// With the placement, the reward's name and its amount.
    Event<const std::string&, const std::string&, int> RewardedVideoRewarded;
    Event<> OfferwallOpened;
    Event<> OfferwallClosed;
    /// With the credits of this advert and the player's running total.
    Event<int, int> OfferwallAdCredited;
};

} // namespace vusk::Vorlan
