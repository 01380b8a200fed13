#pragma once

#include "base/Event.h"

#include <map>
#include <string>

namespace vusk::platform {

/// The advertising network: rewarded videos and the offerwall. Its notices arrive on a later frame.
class IAdvertisingNetwork {
public:
    virtual ~IAdvertisingNetwork() = default;

    /// Starts the network for the application's key, with the named values of the player's segment.
    virtual void Start(const std::string& appKey, const std::map<std::string, std::string>& segment) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual std::string Version() const = 0;
    virtual void SetUserId(const std::string& userId) = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsPlacementCapped(const std::string& placement) const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    virtual bool IsOfferwallAvailable() const = 0;
    /// An empty placement shows the default one.
    virtual void ShowOfferwall(const std::string& placement) = 0;
    /// The credits arrive as OnOfferwallCredited.
    virtual void RequestOfferwallCredits() = 0;

    Event<bool> OnRewardedVideoAvailabilityChanged;
    /// With the network's error code.
    Event<int> OnRewardedVideoShowFailed;
    Event<> OnRewardedVideoClosed;
    /// With the placement, the reward's name and its amount.
    Event<const std::string&, const std::string&, int> OnRewardedVideoRewarded;
    /// With "credits" and "totalCredits", as text.
    Event<const std::map<std::string, std::string>&> OnOfferwallCredited;
    Event<bool> OnOfferwallAvailabilityChanged;
    Event<> OnOfferwallOpened;
    Event<> OnOfferwallClosed;
    /// With the error code and its description.
    Event<int, const std::string&> OnOfferwallShowFailed;
};

} // namespace vusk::platform
