/*
 * Fans each call out over one ordered list of providers and folds their answers into a single
 * result. The static methods that use the list go through Started(), which builds it on first use.
 * Position is priority: GetVideo and the yes-or-no questions stop at the first good answer, while
 * caching, sessions, credits and the user id reach every provider. Events run the other way, from
 * a provider through Follow into the hub's own events.
 */
#include "vorlan/advertising/Advertising.h"

#include "base/Strings.h"
#include "engine/Engine.h"
#include "engine/content/Codec.h"
#include "engine/content/Content.h"
#include "platform/IAdvertisingNetwork.h"
#include "vorlan/advertising/MediationProvider.h"
#include "vorlan/advertising/Video.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::Vorlan {
namespace {

/// The settings of the device's network, from the document AdvertisingSettings.
struct NetworkSettings {
    static void Describe(engine::Type<NetworkSettings>& type) { type.Field("appKey", &NetworkSettings::appKey); }

    std::string appKey;
};

std::string AppKey() {
    const engine::ContentValue* written = engine::Content::FindDocument("data/advertising/AdvertisingSettings");
    return written ? engine::ReadValue<NetworkSettings>(*written).appKey : std::string();
}

// Unset and empty differ: an unset optional lets the hub fall back on the device's network, while
// a set but empty list means no providers at all.
std::optional<Advertising::Providers>& ProvidersToUse() {
    return engine::Global<std::optional<Advertising::Providers>>();
}

std::string NamesOf(const Advertising::Providers& providers) {
    std::vector<std::string> names;
    for (const auto& provider : providers) {
        names.push_back(provider->ProviderID());
    }
    return Join(names, ", ");
}

} // namespace

void Advertising::SetProviders(Providers providers) {
    ProvidersToUse() = std::move(providers);
}

Advertising& Advertising::Started() {
    Advertising& hub = *Instance();
    hub.EnsureStarted();
    return hub;
}

const Advertising::Providers& Advertising::ActiveProviders() {
    return Started().m_providers;
}

void Advertising::EnsureStarted() {
    // The flag is set before the work begins, so a provider that calls back into the hub while
    // starting does not start it a second time.
    if (std::exchange(m_started, true)) {
        return;
    }
    if (ProvidersToUse()) {
        m_providers = *ProvidersToUse();
    } else if (auto* network = engine::FindService<platform::IAdvertisingNetwork>()) {
        m_providers.push_back(std::make_shared<MediationProvider>(*network, AppKey()));
    }
    // Availability is checked once, here; a provider dropped now gets no session and no later call
    // from the hub.
    std::erase_if(m_providers, [](const auto& provider) { return !provider->IsAvailable(); });
    ZVKLog::Debug("Platform is {0}, num providers = {1}", "Desktop", m_providers.size());
    for (const auto& provider : m_providers) {
        provider->StartSession();
    }
    for (const auto& provider : m_providers) {
        // Listening comes before Initialise, so that a notice raised during it already reaches the
        // hub's listeners.
        Follow(*provider);
        provider->Initialise();
    }
}

void Advertising::Follow(AdvertisingProvider& provider) {
    provider.VideoReady.Add(this, [this] { m_videoReady.Raise(); });
    provider.VideoClosed.Add(this, [this] { m_videoClosed.Raise(); });
    provider.RewardedVideoRewarded.Add(
        this, [this](const std::string& placement, const std::string& reward, int count) {
            // The listener check governs the log line alone; the event is raised either way.
            if (m_rewardedVideoRewarded.HasListeners()) {
                ZVKLog::Info("Advertising: Reward Generated - Placement {0}, Reward {1}, Count {2}", placement, reward,
                             count);
            }
            m_rewardedVideoRewarded.Raise(placement, reward, count);
        });
    provider.OfferwallOpened.Add(this, [this] { m_offerwallOpened.Raise(); });
    provider.OfferwallClosed.Add(this, [this] { m_offerwallClosed.Raise(); });
    provider.OfferwallAdCredited.Add(this,
                                     [this](int credits, int total) { m_offerwallAdCredited.Raise(credits, total); });
}

void Advertising::OnApplicationPause(bool isPaused) {
    // StartSession and EndSession would start the hub by way of Started(), so a pause before the
    // start has to stop here.
    if (!m_started) {
        return;
    }
    if (isPaused) {
        EndSession();
    } else {
        StartSession();
    }
}

// On a hub not yet started, Started() already opens each session and the loop asks again, so
// providers must bear repeated calls.
void Advertising::StartSession() {
    for (const auto& provider : Started().m_providers) {
        provider->StartSession();
    }
}

void Advertising::EndSession() {
    for (const auto& provider : Started().m_providers) {
        provider->EndSession();
    }
}

void Advertising::ProritiseProvider(const std::string& providerId) {
    Providers& providers = Started().m_providers;
    ZVKLog::Debug("Advertising: Prioritising Provider {0}", providerId);
    ZVKLog::Debug("Advertising: Old prio order: {0}", NamesOf(providers));
    if (providers.empty() || providers.front()->ProviderID() == providerId) {
        return;
    }
    // Being stable, the partition keeps the order within both groups: A, B, C with C asked for
    // becomes C, A, B. An unknown identifier changes nothing.
    std::ranges::stable_partition(providers,
                                  [&](const auto& provider) { return provider->ProviderID() == providerId; });
    ZVKLog::Debug("Advertising: New prio order: {0}", NamesOf(providers));
}

// The order of the loop is the ranking, with NotSupported losing to the rest. For NotSupported and
// AdAlreadyCached, the first pass matches neither, the second matches and AdAlreadyCached is
// returned.
CacheAdResponse Advertising::GetBestResponse(CacheAdResponse first, CacheAdResponse second) {
    using enum CacheAdResponse;
    if (first == second) {
        return first;
    }
    for (const CacheAdResponse winner : {SendingRequest, AdAlreadyCached, RequestStillInProgress}) {
        if (first == winner || second == winner) {
            return winner;
        }
    }
    ZVKLog::Error("Advertising.GetBestResponse(). Unexpected combination of responses. response1: {0} - response2: {1}",
                  first, second);
    return NotSupported;
}

bool Advertising::CanRequestVideos() {
    return std::ranges::any_of(Started().m_providers,
                               [](const auto& provider) { return provider->CanRequestVideos(); });
}

CacheAdResponse Advertising::CacheVideo(const std::string& placementId) {
    const Providers& providers = Started().m_providers;
    if (providers.empty()) {
        return CacheAdResponse::SendingRequest;
    }
    // The first answer seeds the merge, so the loop starts at 1. Each provider is asked, even
    // after a favourable answer.
    CacheAdResponse response = providers.front()->CacheVideo(placementId);
    for (std::size_t index = 1; index < providers.size(); ++index) {
        response = GetBestResponse(response, providers[index]->CacheVideo(placementId));
    }
    return response;
}

std::shared_ptr<Video> Advertising::GetVideo(const std::string& placementId) {
    std::shared_ptr<Video> video;
    // The result is overwritten on each pass: a video that is not Ready from the first provider
    // and null from the second give null.
    for (const auto& provider : Started().m_providers) {
        video = provider->GetVideo(placementId);
        if (video && video->State() == Video::AdState::Ready) {
            return video;
        }
    }
    return video;
}

bool Advertising::ShowOfferwall(const std::string& placementId) {
    // The search stops at the first provider that says yes, so those after it are not asked to
    // show theirs too.
    return std::ranges::any_of(Started().m_providers,
                               [&](const auto& provider) { return provider->ShowOfferwall(placementId); });
}

void Advertising::LoadOfferCredits() {
    for (const auto& provider : Started().m_providers) {
        provider->LoadOfferCredits();
    }
}

bool Advertising::IsOfferwallAvailable() {
    return std::ranges::any_of(Started().m_providers,
                               [](const auto& provider) { return provider->IsOfferwallAvailable(); });
}

void Advertising::SetUserId(const std::string& userId) {
    // Reaches the providers in the list now; the hub keeps no copy of the identifier.
    for (const auto& provider : Started().m_providers) {
        provider->SetUserId(userId);
    }
}

} // namespace vusk::Vorlan
