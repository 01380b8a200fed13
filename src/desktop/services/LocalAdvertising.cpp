/*
 * Plays adverts and the offerwall on a local screen and answers through the network's events. A
 * show is either refused, with a failure notice, or opens a screen whose callback posts the
 * closing notices. Events are raised through Later, so a caller has returned before it hears the
 * answer. m_showing allows one screen at a time, and the credits earned are kept as a running
 * total in the preferences.
 */
#include "desktop/services/LocalAdvertising.h"

#include "desktop/services/LocalAdvertScreen.h"
#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"

namespace vusk::desktop {
namespace {

constexpr std::string_view FAIL_PREFERENCE = "LocalAdverts.Fail";
constexpr std::string_view NO_OFFERWALL_PREFERENCE = "LocalAdverts.NoOfferwall";
constexpr std::string_view TOTAL_CREDITS_PREFERENCE = "LocalAdverts.TotalCredits";

engine::IPreferences& Preferences() {
    return engine::Service<engine::IPreferences>();
}

} // namespace

void LocalAdvertising::Start(const std::string& /*appKey*/, const std::map<std::string, std::string>& /*segment*/) {
    m_started = true;
    Later([this] {
        OnRewardedVideoAvailabilityChanged.Raise(true);
        OnOfferwallAvailabilityChanged.Raise(true);
    });
}

bool LocalAdvertising::IsFailing() const {
    // The preference is read on each call, so a change to it takes effect at the next show.
    return m_isFailing || Preferences().GetInt(FAIL_PREFERENCE, 0) == 1;
}

void LocalAdvertising::Later(std::function<void()> notice) {
    // The token is checked when the notice runs, because this object may be destroyed between the
    // post and that frame.
    engine::Engine::Current().Post([notice = std::move(notice), alive = Token()] {
        if (alive.IsAlive()) {
            notice();
        }
    });
}

void LocalAdvertising::OpenScreen(std::function<void(bool finished)> onEnd) {
    engine::Node& node = engine::Instantiate(engine::LoadTemplate("advertising/LocalAdvert"), nullptr);
    engine::Scenes::KeepAcrossLoads(node);
    m_showing = true;
    node.GetComponent<LocalAdvertScreen>()->Play(ADVERT_SECONDS, [this, onEnd = std::move(onEnd)](bool finished) {
        // Cleared before onEnd, so that whatever onEnd leads to can open the next screen.
        m_showing = false;
        onEnd(finished);
    });
}

void LocalAdvertising::ShowRewardedVideo(const std::string& placement) {
    if (IsFailing() || m_showing) {
        Later([this] { OnRewardedVideoShowFailed.Raise(SHOW_FAILED_ERROR); });
        return;
    }
    OpenScreen([this, placement](bool finished) {
        Later([this, placement, finished] {
            if (finished) {
                // The reward is raised before the close, so a listener that hears the close
                // already knows whether a reward came.
                OnRewardedVideoRewarded.Raise(placement, "reward", 1);
            }
            OnRewardedVideoClosed.Raise();
        });
    });
}

bool LocalAdvertising::IsOfferwallAvailable() const {
    return m_started && Preferences().GetInt(NO_OFFERWALL_PREFERENCE, 0) != 1;
}

void LocalAdvertising::ShowOfferwall(const std::string& /*placement*/) {
    if (IsFailing() || m_showing) {
        Later([this] { OnOfferwallShowFailed.Raise(SHOW_FAILED_ERROR, "the local offerwall is failing"); });
        return;
    }
    Later([this] { OnOfferwallOpened.Raise(); });
    OpenScreen([this](bool finished) {
        if (finished) {
            // Added before the closing notice is posted, so credits requested on closing include
            // this offer.
            Preferences().SetInt(TOTAL_CREDITS_PREFERENCE,
                                 Preferences().GetInt(TOTAL_CREDITS_PREFERENCE, 0) + CREDITS_PER_OFFER);
        }
        Later([this] { OnOfferwallClosed.Raise(); });
    });
}

void LocalAdvertising::RequestOfferwallCredits() {
    const int total = Preferences().GetInt(TOTAL_CREDITS_PREFERENCE, 0);
    if (total <= 0) {
        return;
    }
    Later([this, total] {
        // The total is cumulative and is not reduced here: after two finished offers it reports
        // credits 10 and totalCredits 20, and asking again reports the same.
        OnOfferwallCredited.Raise(
            {{"credits", std::to_string(CREDITS_PER_OFFER)}, {"totalCredits", std::to_string(total)}});
    });
}

} // namespace vusk::desktop
