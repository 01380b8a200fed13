#pragma once

#include "platform/IAdvertisingNetwork.h"

namespace vusk::desktop {

class LocalAdvertScreen;

/// Stands in for the advertising network. An advert is a screen that counts down and can be finished or skipped, and
/// the offerwall is the same screen, where finishing completes one offer. Every show ends with a notice that the advert
/// closed (after one that it was rewarded, when it was watched) or that it failed to show, so a watch never has to
/// time out. Credits come as text, as the network sends them. Nothing leaves the machine.
///
/// It can be told to fail: with SetFailing, or with the preference "LocalAdverts.Fail" set to 1. With the preference
/// "LocalAdverts.NoOfferwall" set to 1 it has no offerwall to show.
class LocalAdvertising final : public platform::IAdvertisingNetwork, public Tracked {
public:
    static constexpr double ADVERT_SECONDS = 5;
    static constexpr int CREDITS_PER_OFFER = 10;
    /// What a failed show reports: no advert can be shown.
    static constexpr int SHOW_FAILED_ERROR = 520;

    void SetFailing(bool failing) { m_isFailing = failing; }

    void Start(const std::string& appKey, const std::map<std::string, std::string>& segment) override;
    void SetPaused(bool /*paused*/) override {}
    std::string Version() const override { return "local"; }
    void SetUserId(const std::string& /*userId*/) override {}

    bool IsRewardedVideoAvailable() const override { return m_started; }
    bool IsPlacementCapped(const std::string& /*placement*/) const override { return false; }
    void ShowRewardedVideo(const std::string& placement) override;

    bool IsOfferwallAvailable() const override;
    void ShowOfferwall(const std::string& placement) override;
    void RequestOfferwallCredits() override;

private:
    bool IsFailing() const;
    void OpenScreen(std::function<void(bool finished)> onEnd);
    /// The network answers on a later frame.
    void Later(std::function<void()> notice);

    bool m_started = false;
    bool m_isFailing = false;
    bool m_showing = false;
};

} // namespace vusk::desktop
