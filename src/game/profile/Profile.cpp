#include "game/profile/Profile.h"

#include "base/ScopeExit.h"
#include "base/Strings.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/device/IFileSystem.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/App.h"
#include "game/app/managers/UpdatableManager.h"
#if VUSK_DEBUG_TOOLS
#include "game/debug/DebugWalletScreen.h"
#endif
#include "game/app/time/TimeManager.h"
#include "game/app/time/ZVKTime.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/ProfileBackup.h"
#include "game/profile/SaveNoticeView.h"
#include "game/profile/cloud/ZVKCloudSaveHelper.h"
#include "vorlan/analytics/Analytics.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/storage/SaveNotices.h"

namespace vusk::game {

using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;

namespace {

constexpr std::string_view LAST_SAVE_TIME = "LastSaveTime";

// A window can stay open for days without the loss of focus that makes a phone save. A kill is to cost at most half
// a minute of play; saving more often than that leaves room for a frame that a busy machine or a slow disk holds up.
constexpr double AUTOSAVE_INTERVAL_SECONDS = 20;

// How far the clock may lag behind the time that play has covered before it counts as set back. Frame times and the
// calendar drift apart a little; this keeps that from adding up over a long session.
constexpr double CLOCK_SLACK_SECONDS = 1;

/// The time that gold is paid up to: the device's clock. Both ends of an absence must be read on one clock, and the
/// platform's cannot serve: its trust goes with the focus and comes back only with its next reply, after the time away
/// has been paid, so an absence would begin on one clock and end on the other.
DateTime PayableNow() {
    return ZVKTime::UtcNow();
}

/// Runs `step` in the delegate's context of the store. An exception is reported as `failure`, and gives false.
template <class Step>
bool InContextOf(const IProfileDelegate& delegate, std::string_view failure, Step step) {
    KeyValueStorage::PushContext(delegate.Id());
    const ScopeExit pop([] { KeyValueStorage::PopContext(); });
    try {
        step();
        return true;
    } catch (const std::exception& exception) {
        CrashlyticsCustomExceptionLogging::Report(failure, exception);
        return false;
    }
}

void Save(IProfileDelegate& delegate, std::string_view failure) {
    InContextOf(delegate, failure, [&] { delegate.SaveProfile(); });
}

bool FoundAllKeys(const IProfileDelegate& delegate) {
    const std::vector<std::string> missing = KeyValueStorage::MissingKeysInContext();
    if (!KeyValueStorage::DataAccessedInContext() || missing.empty()) {
        return true;
    }
    ZVKLog::Error("Missing Data: {0} expected to find the following keys: {1}", delegate.Id(), Join(missing, ","));
    return false;
}

} // namespace

std::string Profile::AwayEarnings::ToString() const {
    return Format("${0}, {1}s, ${2}->${3}, at ${4}/s", earnings, timeAway, beforeCurrency, curCurrency,
                  offlineCurrencyPerSecond);
}

void Profile::OnCreate() {
    m_lastSaveTime = ZVKTime::UtcNow();
}

void Profile::Initialise() {
    const auto addWallet = [this](Currency currency, std::string key, double defaultValue) {
        Register(m_wallets.emplace_back(std::make_unique<Wallet>(*this, currency, std::move(key), defaultValue)).get());
    };
    addWallet(Currency::SoftCurrency, "sc", DefaultSoftCurrency);
    addWallet(Currency::PremiumCurrency, "pc", DefaultPremiumCurrency);
    addWallet(Currency::PrestigeCurrency, "ptc", DefaultPrestigeCurrency);
    addWallet(Currency::RaidKeyCurrency, "rkc", DefaultRaidKeyCurrency);
    addWallet(Currency::PreTranscendCurrency, "prtc", DefaultPreTranscendCurrency);
    addWallet(Currency::PVEPointsCurrency, "pvepc", DefaultPVEPointsCurrency);

    KeyValueStorage::Instance().Compacted.Add(this, [this] {
        if (m_loaded) {
            ProfileBackup::Keep();
        }
    });
    StartRoutine(SaveNoticeView::ShowAll());
}

void Profile::Shutdown() {
    KeyValueStorage::Instance().Compacted.RemoveAll(this);
    for (const auto& wallet : m_wallets) {
        Deregister(wallet.get());
    }
}

Wallet& Profile::GetWallet(Currency currency) const {
    return *m_wallets.at(static_cast<std::size_t>(currency));
}

bool Profile::CanSave() const {
    return m_isEnabled && App::HasInitialized() && m_loaded;
}

void Profile::OnUpdate() {
    // If the machine sleeps, the save for the loss of focus comes afterwards, and must carry this frame's time.
    TimeManager::Instance().UtcNow();
    if (!CanSave()) {
        return;
    }

    m_secondsSinceSaveAll += engine::Time::UnscaledDelta();
    if (m_hasFocus) {
        m_playedSinceSave += engine::Time::Delta();
    }
    if (m_secondsSinceSaveAll >= AUTOSAVE_INTERVAL_SECONDS) {
        SaveAll();
    } else if (!m_toSaveQueue.empty()) {
        SaveQueue();
    }
    if (std::exchange(m_queuedCloudSave, false)) {
        ZVKCloudSaveHelper::Instance()->AttemptSaveNow(true);
        ConsiderPeriodicReport();
    }
}

void Profile::OnApplicationFocus(bool hasFocus) {
    ZVKLog::Info("Profile OnApplicationFocus: IsFocused: {0}, IsEnabled: {1}, IsLoaded: {2}", hasFocus, m_isEnabled,
                 m_loaded);
    if (m_isEnabled && m_loaded && !hasFocus) {
        SaveAll();
    }
    m_hasFocus = hasFocus;
    if (m_isEnabled && m_loaded && hasFocus) {
        ApplyAwayEarnings();
        ConsiderPeriodicReport();
    }
}

void Profile::QueueSave(IProfileDelegate* delegateToSave) {
    if (m_isEnabled && std::find(m_toSaveQueue.begin(), m_toSaveQueue.end(), delegateToSave) == m_toSaveQueue.end()) {
        m_toSaveQueue.emplace_back(delegateToSave);
    }
}

void Profile::SaveQueue() {
    if (!CanSave()) {
        return;
    }
    BeginSave();
    // Gold has been paid up to the time that this save stores, so the two must go together.
    QueueSave(&GetWallet(Currency::SoftCurrency));

    // One that asks again after its turn stays queued for the next save.
    std::vector<engine::Ref<IProfileDelegate>> saved;
    const auto isUnsaved = [&](const auto& delegate) { return delegate && std::ranges::count(saved, delegate) == 0; };
    for (auto next = m_toSaveQueue.begin();
         (next = std::ranges::find_if(m_toSaveQueue, isUnsaved)) != m_toSaveQueue.end();) {
        saved.push_back(*next);
        m_toSaveQueue.erase(next);
        Save(*saved.back(), "SaveQueueException");
    }
    std::erase(m_toSaveQueue, nullptr);
    PostSave();
}

void Profile::SaveAll() {
    ZVKLog::Info("Profile SaveAll: CanSave: {0}", CanSave());
    if (!CanSave()) {
        return;
    }
    BeginSave();
    m_secondsSinceSaveAll = 0;
    m_toSaveQueue.clear();
    ForEachObservable([](IProfileDelegate& delegate) { Save(delegate, "SaveAllException"); });
    PostSave();
}

void Profile::BeginSave() {
    // Without focus no gold is made, so the time away still counts from when the focus went.
    if (m_hasFocus) {
        CatchUp(PayableNow());
    }
}

DateTime Profile::PaidUpTo() const {
    return m_lastSaveTime + TimeSpan::FromSeconds(m_playedSinceSave);
}

void Profile::CatchUp(DateTime now) {
    // A clock that was set back would take the last save time back with it, and the span between would be paid a
    // second time once the clock is put right. So it only moves forward, by what was played while the clock lags.
    const DateTime played = PaidUpTo();
    m_lastSaveTime = now >= played - TimeSpan::FromSeconds(CLOCK_SLACK_SECONDS) ? now : played;
    m_playedSinceSave = 0;
}

void Profile::PostSave() {
    KeyValueStorage::SetValue(LAST_SAVE_TIME, m_lastSaveTime);
    OnProfileSaved.Raise();
}

void Profile::ProcessSaveQueueNow(bool cloudSaveToo, bool flushStorage) {
    SaveQueue();
    if (flushStorage) {
        KeyValueStorage::Flush();
    }
    m_queuedCloudSave |= cloudSaveToo;
}

void Profile::SaveBeforeExit() {
    SaveAll();
    KeyValueStorage::Flush();
}

void Profile::Load() {
    if (!m_isEnabled) {
        return;
    }
    bool isWhole = LoadDelegates();
    if (!isWhole && !std::exchange(m_backupRestored, true)) {
        ProfileBackup::Restore();
        isWhole = LoadDelegates();
        ZVKLog::Info("Player prefs backup finished loading.");
    }
    // The files are kept by now, and what is still missing is lost: the game goes on without it and saves as any
    // other, rather than leave the player a run in which nothing is kept.
    if (!isWhole && !m_loaded) {
        ProfileBackup::AcceptLosses();
        isWhole = LoadDelegates();
    }

    if (isWhole) {
        FinishLoad();
    } else if (!m_loaded) {
        ZVKLog::Warning("The saved game could not be loaded, so nothing will be saved until the game is started again");
        Vorlan::SaveNotices::Post("SAVE_NOT_LOADED", {engine::Service<engine::IFileSystem>().DataFolder()});
    }
}

bool Profile::LoadDelegates() {
    m_toSaveQueue.clear();
    m_lastSaveTime = KeyValueStorage::GetValue<DateTime>(LAST_SAVE_TIME, PayableNow());
    m_playedSinceSave = 0;

    bool complete = true;
    bool failed = false;
    ForEachObservable([&](IProfileDelegate& delegate) {
        failed |= !InContextOf(delegate, "LoadException", [&] {
            delegate.LoadProfile();
            complete &= FoundAllKeys(delegate);
        });
    });
    m_loaded &= !failed;

    if (!complete) {
        ZVKLog::Warning("Some expected sections were missing when loading profile");
        CrashlyticsCustomExceptionLogging::ReportTold(
            "LoadFailed", "Some expected sections were missing when loading profile. See log.");
        ProfileBackup::ReportLoss(*this);
    }
    return complete && !failed;
}

void Profile::FinishLoad() {
    try {
        ForEachObservable([](IProfileDelegate& delegate) { delegate.PostLoadProfile(); });
    } catch (const std::exception& exception) {
        CrashlyticsCustomExceptionLogging::Report("PostLoadException", exception);
        m_loaded = false;
        return;
    }
    if (m_backupRestored) {
        Vorlan::Analytics::Event("BackupRestored").Send();
        ZVKLog::Info("Player prefs backup loaded successfully!");
    }
    OnProfileLoaded.Raise();
    if (!m_loaded) {
        ApplyAwayEarnings();
    }
    m_loaded = true;
}

Profile::AwayEarnings Profile::ApplyAwayEarnings() {
    TimeManager::Instance().CacheTime();
    const DateTime now = PayableNow();

    // Nothing is paid for time that play has already covered, nor for a clock that reads earlier than that.
    AwayEarnings away;
    if (now >= PaidUpTo()) {
        Wallet& gold = GetWallet(Currency::SoftCurrency);
        away.timeAway = (now - PaidUpTo()).TotalSeconds();
        away.beforeCurrency = gold.Value();
        if (away.timeAway > 0) {
            UpdatableManager::Instance()->AddTime(away.timeAway);
            away.earnings = CurrencyGeneratorManager::Instance()->LastAddTimeGain();
            away.offlineCurrencyPerSecond = away.earnings / away.timeAway;
        }
        away.curCurrency = gold.Value();
    }
    // Every timer has moved on by the time away, and would be behind after a crash if only gold were saved.
    m_secondsSinceSaveAll = AUTOSAVE_INTERVAL_SECONDS;

    ZVKLog::Info("$$$ Applied away earnings $$$");
#if VUSK_DEBUG_TOOLS
    DebugWalletScreen::SaveOfflineEarnings(away);
#endif
    CatchUp(now);
    return m_lastAwayEarnings = away;
}

void Profile::ConsiderPeriodicReport() {
    constexpr double PROFILE_SUBMIT_INTERVAL_SECONDS = 600;
    const double now = ZVKTime::UtcNowTimestamp();
    if (m_nextProfileSubmitTime <= now && ProfileBackup::Submit()) {
        m_nextProfileSubmitTime = now + PROFILE_SUBMIT_INTERVAL_SECONDS;
    }
}

} // namespace vusk::game
