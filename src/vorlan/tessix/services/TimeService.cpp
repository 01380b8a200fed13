/*
 * Computes the platform's time by adding a stored offset to the device's clock, so a reading needs
 * no request. A good reply to Synchronise sets the offset and raises the trust level to
 * TimeReliable. Pausing, going offline or a failed reply can lower the level but keeps the offset,
 * so the computed time runs on. Returning to the foreground or going online asks again unless the
 * time is still trusted.
 */
#include "vorlan/tessix/services/TimeService.h"

#include "engine/Engine.h"
#include "engine/device/IClock.h"
#include "vorlan/core/Application.h"
#include "vorlan/tessix/CoreObjectManager.h"
#include "vorlan/tessix/Helpers.h"
#include "vorlan/tessix/IRequestManager.h"
#include "vorlan/tessix/Request.h"

#include <cmath>

namespace vusk::Vorlan::Tessix {

std::unique_ptr<OnlineService> MakeTimeService() {
    return std::make_unique<Services::TimeService>();
}

} // namespace vusk::Vorlan::Tessix

namespace vusk::Vorlan::Tessix::Services {
namespace {

double DeviceUnixSeconds() {
    return engine::Service<engine::IClock>().UnixSeconds();
}

} // namespace

const TimeService& TimeService::Current() {
    if (IOnlineServiceManager* manager = CoreObjectManager::ServiceManager()) {
        if (const TimeService* service = manager->GetService<TimeService>()) {
            return *service;
        }
    }
    static const TimeService unsynchronised;
    return unsynchronised;
}

DateTime TimeService::LastServerTime() const {
    return Helpers::EpochTimeToUTCTime(m_lastServerTimeRaw);
}

TimeSpan TimeService::LocalToServerOffset() const {
    return TimeSpan::FromSeconds(static_cast<double>(m_localToServerOffsetRaw));
}

std::int64_t TimeService::ComputedCurrentServerTimeRaw() const {
    return static_cast<std::int64_t>(std::trunc(DeviceUnixSeconds() + static_cast<double>(m_localToServerOffsetRaw)));
}

DateTime TimeService::ComputedCurrentServerTime() const {
    return Helpers::EpochTimeToUTCTime(ComputedCurrentServerTimeRaw());
}

void TimeService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) {
    OnlineService::Start(requestManager, serviceManager);
    m_localToServerOffsetRaw = 0;
    m_lastServerTimeRaw = 0;
    Application::ApplicationPaused().Add(this, &TimeService::OnApplicationPaused);
    NetworkState::NetworkStateChanged().Add(this, &TimeService::OnNetworkStateChanged);
}

void TimeService::Synchronise(bool force) {
    if (!force && m_serverTimeReliability == Reliability::TimeReliable) {
        return;
    }
    auto request = Request::Make(TIME_URL, nullptr, [this](Request& done) { OnTimeReply(done); });
    // The time can be asked for before anyone has logged in.
    request->RequiresSession = false;
    m_requestManager->SendRequest(request);
}

void TimeService::OnTimeReply(Request& request) {
    std::int64_t utc = 0;
    if (request.IsSuccessful() && request.ResponseData() &&
        Helpers::TryGetTypedValue<std::int64_t>(*request.ResponseData(), "utc", utc)) {
        // With utc 1025 and a device time of 1000.7, the difference 24.3 becomes 24 and the
        // computed time reads 1024: a positive offset can leave it up to a second behind.
        m_lastServerTimeRaw = utc;
        // Measured as the reply is handled; the time it took on the wire is not made up for.
        m_localToServerOffsetRaw =
            static_cast<std::int64_t>(std::trunc(static_cast<double>(utc) - DeviceUnixSeconds()));
        m_serverTimeReliability = Reliability::TimeReliable;
        // Raised after the offset and the level are set, so listeners already read the new time.
        Synchronised.Raise(true, utc);
        return;
    }
    // NoTime stays as it is, since no good reply has come yet that could have become outdated.
    if (m_serverTimeReliability == Reliability::TimeUnreliableLostFocus ||
        m_serverTimeReliability == Reliability::TimeReliable) {
        m_serverTimeReliability = Reliability::TimeUnreliableDisconnected;
    }
    Synchronised.Raise(false, 0);
}

void TimeService::OnApplicationPaused(bool paused) {
    // The device's clock can be changed while the app is away, which would make the offset wrong.
    // On resume the level is below TimeReliable by the next step, so Synchronise(false) does send.
    if (m_serverTimeReliability == Reliability::TimeReliable) {
        m_serverTimeReliability = Reliability::TimeUnreliableLostFocus;
    }
    if (!paused) {
        Synchronise(false);
    }
}

void TimeService::OnNetworkStateChanged(NetworkState::Status status) {
    // Going offline lowers only the levels above TimeUnreliableDisconnected; NoTime, the lowest,
    // is not lifted to it. The comparison depends on the enum's order.
    if (status == NetworkState::Status::Online) {
        Synchronise(false);
    } else if (m_serverTimeReliability > Reliability::TimeUnreliableDisconnected) {
        m_serverTimeReliability = Reliability::TimeUnreliableDisconnected;
    }
}

} // namespace vusk::Vorlan::Tessix::Services
