#pragma once

#include "base/Enum.h"
#include "base/Event.h"

#include <string>

namespace vusk::Vorlan {

class AdvertisingProvider;

/// One rewarded video, handed out by a provider, which moves its state on as the network reports.
class Video : public Tracked {
public:
    VUSK_NESTED_ENUM(AdState, Invalid, Loading, Ready, Showing, Shown, Finished);

    Video(std::string placementId, std::string provider)
        : m_placementId(std::move(placementId)), m_provider(std::move(provider)) {}
    virtual ~Video() = default;

    const std::string& PlacementId() const { return m_placementId; }
    const std::string& Provider() const { return m_provider; }
    const std::string& Error() const { return m_error; }
    bool TestAd() const { return m_testAd; }
    /// Whether the player has earned the reward.
    bool AwardUser() const { return m_awardUser; }

    AdState State() const { return m_state; }
    /// A video that is not yet shown, or is invalid, owes no reward; a finished one says so.
    void SetState(AdState state);

    /// Shows the video, and tells whether it could.
    virtual bool Show() { return false; }
    virtual void Skipped(bool didSkip) { m_awardUser = !didSkip; }
    virtual void Destroy() { SetState(AdState::Invalid); }

    Event<Video&> Finished;

private:
    std::string m_placementId;
    std::string m_provider;
    std::string m_error;
    bool m_testAd = false;
    bool m_awardUser = false;
    AdState m_state = AdState::Invalid;
};

} // namespace vusk::Vorlan
