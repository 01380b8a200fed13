/*
 * Translates between the hub's requests and the network's notices, with m_activeVideos as the
 * state both sides share. GetVideo puts a Ready video in the map under its placement, Show moves
 * it to Showing, and the network's notices turn it to Shown, Finished or Invalid. Callers hold the
 * same shared objects, so they see these changes even after an entry has left the map. The first
 * StartSession starts the network and attaches the handlers.
 */
#include "vorlan/advertising/MediationProvider.h"

#include "base/Strings.h"
#include "platform/IAdvertisingNetwork.h"
#include "vorlan/advertising/Engagement.h"
#include "vorlan/core/ZVKLog.h"

#include <charconv>

namespace vusk::Vorlan {
namespace {

/// Show errors after which no video of the network can be shown any more.
const std::set<int> INVALIDATING_ERRORS = {508, 509, 520, 524};

/// A rewarded video that the network shows.
class MediationVideo final : public Video {
public:
    MediationVideo(platform::IAdvertisingNetwork& network, std::string placementId)
        : Video(std::move(placementId), MediationProvider::PROVIDER_ID), m_network(network) {}

    // Only a Ready video can be shown, so a second call is refused. Showing is the state by which
    // OnClosed and OnShowFailed later pick this video out.
    bool Show() override {
        if (State() != AdState::Ready) {
            return false;
        }
        m_network.ShowRewardedVideo(PlacementId());
        SetState(AdState::Showing);
        return true;
    }

private:
    platform::IAdvertisingNetwork& m_network;
};

// A missing key, text that is not wholly a number and a value too large for int all give 0. "12"
// gives 12, while "12a" parses as 12 but is reset because a character remains.
int NumberIn(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto found = values.find(key);
    int number = 0;
    if (found != values.end()) {
        const std::string& text = found->second;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size()) {
            number = 0;
        }
    }
    return number;
}

} // namespace

// Makes "Shop" and "shop" one key, so a reward finds its video even if the network spells the
// placement in another case.
bool MediationProvider::CaseBlind::operator()(const std::string& a, const std::string& b) const {
    return ToLower(a) < ToLower(b);
}

MediationProvider::MediationProvider(platform::IAdvertisingNetwork& network, std::string appKey)
    : m_network(network), m_appKey(std::move(appKey)) {}

void MediationProvider::StartSession() {
    StartNetwork();
    m_network.SetPaused(false);
}

void MediationProvider::EndSession() {
    m_network.SetPaused(true);
}

std::string MediationProvider::GetVersion() const {
    return m_network.Version();
}

void MediationProvider::StartNetwork() {
    if (std::exchange(m_initialised, true)) {
        return;
    }
    // Restored before the start because the network receives the count as LastCount.
    const int engagement = Engagement::Restore();
    m_network.Start(m_appKey, {{"segment", "BRAND_IVI"}, {"LastCount", std::to_string(engagement)}});
    m_network.OnRewardedVideoAvailabilityChanged.Add(this, &MediationProvider::OnAvailabilityChanged);
    m_network.OnRewardedVideoShowFailed.Add(this, &MediationProvider::OnShowFailed);
    m_network.OnRewardedVideoClosed.Add(this, &MediationProvider::OnClosed);
    m_network.OnRewardedVideoRewarded.Add(this, &MediationProvider::OnRewarded);
    m_network.OnOfferwallCredited.Add(this, &MediationProvider::OnCredited);
    m_network.OnOfferwallAvailabilityChanged.Add(this, [this](bool available) { m_offerwallAvailable = available; });
    m_network.OnOfferwallOpened.Add(this, [this] { OfferwallOpened.Raise(); });
    m_network.OnOfferwallClosed.Add(this, [this] { OfferwallClosed.Raise(); });
    m_network.OnOfferwallShowFailed.Add(this, [this](int code, const std::string& description) {
        // A failed show also counts as closed, so a listener waiting for the offerwall to end is
        // not left waiting.
        OfferwallClosed.Raise();
        ZVKLog::Error("IS: Offerwall failed to show - {0}: {1}", code, description);
    });
}

CacheAdResponse MediationProvider::CacheVideo(const std::string& placementId) {
    return m_network.IsRewardedVideoAvailable() && !m_network.IsPlacementCapped(placementId)
               ? CacheAdResponse::AdAlreadyCached
               : CacheAdResponse::RequestStillInProgress;
}

std::shared_ptr<Video> MediationProvider::GetVideo(const std::string& placementId) {
    const auto active = m_activeVideos.find(placementId);
    // A Ready video is handed out again without asking the network; this relies on
    // OnAvailabilityChanged dropping the Ready ones when availability ends.
    if (active != m_activeVideos.end() && active->second->State() == Video::AdState::Ready) {
        return active->second;
    }
    if (!m_network.IsRewardedVideoAvailable() || m_network.IsPlacementCapped(placementId)) {
        return nullptr;
    }
    auto video = std::make_shared<MediationVideo>(m_network, placementId);
    video->SetState(Video::AdState::Ready);
    m_activeVideos[placementId] = video;
    return video;
}

bool MediationProvider::ShowOfferwall(const std::string& placementId) {
    if (m_network.IsOfferwallAvailable()) {
        m_network.ShowOfferwall(placementId);
    }
    return m_network.IsOfferwallAvailable();
}

void MediationProvider::LoadOfferCredits() {
    m_network.RequestOfferwallCredits();
}

void MediationProvider::SetUserId(const std::string& userId) {
    m_network.SetUserId(userId);
}

// An empty list of states means all of them. The state is set as the entry goes, since callers may
// still hold the video and must see that it is Invalid.
void MediationProvider::InvalidateVideos(std::initializer_list<Video::AdState> states) {
    std::erase_if(m_activeVideos, [&](const auto& entry) {
        const bool affected = states.size() == 0 || std::ranges::find(states, entry.second->State()) != states.end();
        if (affected) {
            entry.second->SetState(Video::AdState::Invalid);
        }
        return affected;
    });
}

void MediationProvider::OnAvailabilityChanged(bool available) {
    if (available) {
        VideoReady.Raise();
    } else {
        InvalidateVideos({Video::AdState::Ready});
    }
}

void MediationProvider::OnShowFailed(int errorCode) {
    // Code 509 is in the set and clears the whole map; 510 is not, and drops only what was
    // Showing.
    if (INVALIDATING_ERRORS.contains(errorCode)) {
        InvalidateVideos({});
    } else {
        InvalidateVideos({Video::AdState::Showing});
    }
}

void MediationProvider::OnClosed() {
    // Shown videos stay in the map, so a reward that arrives after closing still finds its video.
    for (const auto& [placement, video] : m_activeVideos) {
        if (video->State() == Video::AdState::Showing) {
            video->SetState(Video::AdState::Shown);
        }
    }
    VideoClosed.Raise();
}

void MediationProvider::OnRewarded(const std::string& placement, const std::string& reward, int amount) {
    const auto active = m_activeVideos.find(placement);
    if (active != m_activeVideos.end()) {
        // The copy keeps the video alive past the erase, after which the next GetVideo has to make
        // a fresh one.
        const std::shared_ptr<Video> video = active->second;
        m_activeVideos.erase(active);
        video->Skipped(false);
        video->SetState(Video::AdState::Finished);
    }
    // Raised even when no video is tracked for the placement, so the reward still reaches the
    // listeners.
    RewardedVideoRewarded.Raise(placement, reward, amount);
}

void MediationProvider::OnCredited(const std::map<std::string, std::string>& credits) {
    // Without listeners the texts are not parsed. Credits of "5" and totalCredits of "20" raise 5
    // and 20.
    if (OfferwallAdCredited.HasListeners()) {
        OfferwallAdCredited.Raise(NumberIn(credits, "credits"), NumberIn(credits, "totalCredits"));
    }
}

} // namespace vusk::Vorlan
