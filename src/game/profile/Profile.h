#pragma once

#include "base/DateTime.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/ObservableManager.h"
#include "game/profile/Wallet.h"

namespace vusk::game {

/// The player's saved state as a whole: it saves and loads every delegate, owns the wallets and pays for time away.
///
/// Queued delegates are saved once a frame, and all of them when the focus goes and every twenty seconds. A delegate
/// that throws is reported and the others still run. A profile whose delegates fail to load is never saved over; data
/// that is missing comes from the backup, or else is given up once the files have been kept, and the player is told.
class Profile final : public ObservableManager<Profile, IProfileDelegate>, public IInitialised {
public:
    static constexpr double DefaultSoftCurrency = 1;
    static constexpr double DefaultPremiumCurrency = 0;
    static constexpr double DefaultPrestigeCurrency = 0;
    static constexpr double DefaultRaidKeyCurrency = 0;
    static constexpr double DefaultPreTranscendCurrency = 0;
    static constexpr double DefaultPVEPointsCurrency = 0;

    struct AwayEarnings {
        double earnings = 0;
        double timeAway = 0;
        double beforeCurrency = 0;
        double curCurrency = 0;
        double offlineCurrencyPerSecond = 0;

        std::string ToString() const;
    };

    void Initialise() override;
    void Shutdown() override;

    /// Throws for NumCurrencies, and before Initialise.
    Wallet& GetWallet(Currency currency) const;

    /// However often a delegate asks, it is saved once, in the order of its first asking.
    void QueueSave(IProfileDelegate* delegateToSave);
    void SaveQueue();
    void SaveAll();

    /// Saves the queue now. The cloud save follows in the next frame.
    void ProcessSaveQueueNow(bool cloudSaveToo, bool flushStorage);

    /// Saves everything and waits for the disk. Call it before any exit.
    void SaveBeforeExit();

    /// Loads every delegate. When data is missing or a delegate fails, the backup is tried, once in a run; data that is
    /// still missing at the first load of a run is given up.
    void Load();

    /// Lets the time since the last save pass. A clock that was set back pays nothing, and no span is paid twice
    /// however the clock moves.
    AwayEarnings ApplyAwayEarnings();
    const AwayEarnings& LastAwayEarnings() const { return m_lastAwayEarnings; }

    /// The moment up to which gold has been paid, as of the last save. It never goes back, though the clock may.
    /// Inside SaveProfile it is already that of the save in progress.
    DateTime LastSaveTime() const { return m_lastSaveTime; }
    void SetLastSaveTime(DateTime time) { m_lastSaveTime = time; }

    bool IsLoaded() const { return m_loaded; }
    bool IsSavingEnabled() const { return m_isEnabled; }
    void SetSavingEnabled(bool isEnabled) { m_isEnabled = isEnabled; }
    bool CanSave() const;

    void DebugDisableSaveLoad() { m_isEnabled = false; }

    Event<> OnProfileSaved;
    Event<> OnProfileLoaded;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;

    void BeginSave();
    void PostSave();
    /// The last save time and the play since then.
    DateTime PaidUpTo() const;
    /// Moves the last save time on to now, or by the play since the last save when the clock lags behind that.
    void CatchUp(DateTime now);

    /// Tells whether every delegate found all that it had saved.
    bool LoadDelegates();
    void FinishLoad();
    void ConsiderPeriodicReport();

    std::vector<std::unique_ptr<Wallet>> m_wallets;
    std::vector<engine::Ref<IProfileDelegate>> m_toSaveQueue;
    DateTime m_lastSaveTime;
    /// Seconds that the rooms have produced in play since the last save time.
    double m_playedSinceSave = 0;
    AwayEarnings m_lastAwayEarnings;
    double m_secondsSinceSaveAll = 0;
    double m_nextProfileSubmitTime = 0;
    bool m_loaded = false;
    bool m_isEnabled = true;
    bool m_hasFocus = true;
    bool m_queuedCloudSave = false;
    bool m_backupRestored = false;
};

} // namespace vusk::game
