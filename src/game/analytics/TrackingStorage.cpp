/*
 * Keeps the analytics counters in memory in front of the device's preferences, and remembers the
 * last screen and the previous action. Getters and setters turn their key into the full one and
 * work on one map per type, all in a single Storage; a getter goes to the preferences only on a
 * miss. Flush copies the maps into the preferences and starts a save, unless a Batch is open,
 * whose end then starts it. A key has to keep one type, because the maps do not see each other.
 */
#include "game/analytics/TrackingStorage.h"

#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/device/IPreferences.h"
#include "game/analytics/KeyCache.h"
#include "game/rewards/chests/Chest.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

namespace vusk::game {
namespace {

constexpr std::string_view GAIN_PART = "cg";
constexpr std::string_view SPEND_PART = "cs";

template <class T>
using Cache = std::map<std::string, T, std::less<>>;

/// What the storage holds in memory for the run.
struct Storage {
    Cache<float> m_cachedFloats;
    Cache<std::string> m_cachedStrings;
    Cache<int> m_cachedInts;
    Cache<double> m_cachedDoubles;

    KeyCache<std::string> m_fullKeyCache{"tr:"};
    KeyCache<int> m_overallValueKeyCache{""};
    KeyCache<int, std::string> m_valueIndexCache{"", ":"};
    KeyCache<int> m_chestKeys{"ch"};
    KeyCache<std::string> m_collectableKeys{"ga"};
    // These three share a form and the number 13, and differ in the last part: a currency's code,
    // a chest's key or a collectable's key.
    KeyCache<int, std::string, std::string> m_overallCurrencyKeyCache{"ov:", ":"};
    KeyCache<int, std::string, std::string> m_overallChestKeyCache{"ov:", ":"};
    KeyCache<int, std::string, std::string> m_overallCollectableKeyCache{"ov:", ":"};
    /// How many batches are open, in which a flush leaves the saving to whoever saves the preferences next.
    int batches = 0;
    /// The number of the preferences' save aside that holds the last flush.
    int lastSave = 0;
};

Storage& Stored() {
    return engine::Global<Storage>();
}

// Can be null, and each caller checks. The service has to be there before a key is first read,
// because the value found then stays for the run.
engine::IPreferences* Preferences() {
    return engine::FindService<engine::IPreferences>();
}

std::string_view ChangePart(TrackingStorage::CurrencyChange change) {
    return change == TrackingStorage::CurrencyChange::Gain ? GAIN_PART : SPEND_PART;
}

/// The shortest text that reads back as the same double.
std::string RoundTrip(double value) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so the buffer suffices and the error code needs no test.
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    return {text.data(), written.ptr};
}

// The whole text has to be a number: "12.5" gives 12.5, while "12.5x", an empty text or a number
// out of range gives the fallback.
double ParseDouble(std::string_view text, double fallback) {
    double value = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    return read.ec == std::errc() && read.ptr == text.data() + text.size() ? value : fallback;
}

/// Reads a value once a run, and keeps even the default, so that the next flush writes it.
template <class T, class Read>
T& Cached(Cache<T>& cache, std::string_view input, Read read) {
    const std::string& key = TrackingStorage::GetFinalKey(input);
    if (const auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    // Reached on a miss only, so the default of the first read wins: after GetInt(key, -1) finds
    // nothing stored, GetInt(key, 0) returns -1 as well.
    return cache.emplace(key, read(key)).first->second;
}

// Does not look into the preferences, so a value can be set that was never read. Later reads in
// this run see it at once, the preferences only after a flush.
template <class T>
void Store(Cache<T>& cache, std::string_view input, T value) {
    const std::string& key = TrackingStorage::GetFinalKey(input);
    if (const auto found = cache.find(key); found != cache.end()) {
        found->second = std::move(value);
    } else {
        cache.emplace(key, std::move(value));
    }
}

} // namespace

int TrackingStorage::GetInt(std::string_view input, int defaultValue) {
    return Cached(Stored().m_cachedInts, input, [&](const std::string& key) {
        const auto* preferences = Preferences();
        return preferences ? preferences->GetInt(key, defaultValue) : defaultValue;
    });
}

void TrackingStorage::SetInt(std::string_view input, int value) {
    Store(Stored().m_cachedInts, input, value);
}

float TrackingStorage::GetFloat(std::string_view input, float defaultValue) {
    return Cached(Stored().m_cachedFloats, input, [&](const std::string& key) {
        const auto* preferences = Preferences();
        return preferences ? preferences->GetFloat(key, defaultValue) : defaultValue;
    });
}

void TrackingStorage::SetFloat(std::string_view input, float value) {
    Store(Stored().m_cachedFloats, input, value);
}

double TrackingStorage::GetDouble(std::string_view input, double defaultValue) {
    return Cached(Stored().m_cachedDoubles, input, [&](const std::string& key) {
        const auto* preferences = Preferences();
        const std::string fallback = RoundTrip(defaultValue);
        // The text form must match the one that Flush writes for doubles; text that does not parse
        // gives defaultValue.
        return ParseDouble(preferences ? preferences->GetString(key, fallback) : fallback, defaultValue);
    });
}

void TrackingStorage::SetDouble(std::string_view input, double value) {
    Store(Stored().m_cachedDoubles, input, value);
}

std::string TrackingStorage::GetString(std::string_view input) {
    return Cached(Stored().m_cachedStrings, input, [](const std::string& key) {
        const auto* preferences = Preferences();
        return preferences ? preferences->GetString(key) : std::string();
    });
}

void TrackingStorage::SetString(std::string_view input, std::string_view value) {
    Store(Stored().m_cachedStrings, input, std::string(value));
}

// Writes unchanged values too. Without preferences the values stay in memory for a later flush.
void TrackingStorage::Flush() {
    Vorlan::ZVKLog::Info("Flushing TrackingStorage");
    auto* preferences = Preferences();
    if (!preferences) {
        return;
    }
    const Storage& stored = Stored();
    for (const auto& [key, value] : stored.m_cachedFloats) {
        preferences->SetFloat(key, value);
    }
    for (const auto& [key, value] : stored.m_cachedInts) {
        preferences->SetInt(key, value);
    }
    for (const auto& [key, value] : stored.m_cachedStrings) {
        preferences->SetString(key, value);
    }
    for (const auto& [key, value] : stored.m_cachedDoubles) {
        preferences->SetString(key, RoundTrip(value));
    }
    // The counters must outlast the run, but need not hold up the frame that changed them while the disk syncs.
    if (stored.batches == 0) {
        Stored().lastSave = preferences->SaveAside();
    }
}

// Waits for the last save that was started. Flushes inside an open batch have started none, so the
// outermost batch has to end first.
void TrackingStorage::WaitUntilSaved() {
    if (auto* preferences = Preferences()) {
        preferences->WaitForSaveAside(Stored().lastSave);
    }
}

// Batches can nest: with two open, the end of the inner one takes the count from 2 to 1 and saves
// nothing, and the outer one brings it to 0 and saves.
TrackingStorage::Batch::Batch() {
    ++Stored().batches;
}

TrackingStorage::Batch::~Batch() {
    // Saving preferences that have been saved since changes nothing on the disk.
    if (--Stored().batches == 0) {
        if (auto* preferences = Preferences()) {
            // Saves what flushes have copied into the preferences; a value changed during the
            // batch without a flush is not written by this.
            Stored().lastSave = preferences->SaveAside();
        }
    }
}

const std::string& TrackingStorage::GetFinalKey(std::string_view key) {
    return Stored().m_fullKeyCache.GetKey(key);
}

const std::string& TrackingStorage::GetKey(OverallValue type) {
    return Stored().m_overallValueKeyCache.GetKey(static_cast<int>(type));
}

const std::string& TrackingStorage::GetKey(OverallValue type, std::string_view subIndex) {
    return Stored().m_valueIndexCache.GetKey(static_cast<int>(type), subIndex);
}

const std::string& TrackingStorage::GetChestKey(const Chest& chest) {
    // A chest without a definition counts under type 0, together with chests whose type has that
    // number.
    const int type = chest.Definition() ? static_cast<int>(chest.Definition()->Type()) : 0;
    return Stored().m_chestKeys.GetKey(type);
}

const std::string& TrackingStorage::GetCollectableKey(std::string_view collectableId) {
    return Stored().m_collectableKeys.GetKey(collectableId);
}

// The codes become part of stored keys, so a changed code would start its currency's count anew.
std::string_view TrackingStorage::GetCurrencyKey(Currency currency) {
    switch (currency) {
    case Currency::SoftCurrency: return "sf";
    case Currency::PremiumCurrency: return "pm";
    case Currency::PrestigeCurrency: return "pr";
    default: return "";
    }
}

// The key for a gain of SoftCurrency is built from "ov:", 13, "cg" and "sf".
const std::string& TrackingStorage::GetOverallCurrencyKey(Currency currency, CurrencyChange change) {
    return Stored().m_overallCurrencyKeyCache.GetKey(static_cast<int>(OverallValue::CurrencyAmount), ChangePart(change),
                                                     GetCurrencyKey(currency));
}

const std::string& TrackingStorage::GetOverallChestKey(const Chest& chest, CurrencyChange change) {
    return Stored().m_overallChestKeyCache.GetKey(static_cast<int>(OverallValue::CurrencyAmount), ChangePart(change),
                                                  std::string_view(GetChestKey(chest)));
}

const std::string& TrackingStorage::GetOverallCollectableKey(std::string_view collectableId, CurrencyChange change) {
    return Stored().m_overallCollectableKeyCache.GetKey(static_cast<int>(OverallValue::CurrencyAmount),
                                                        ChangePart(change),
                                                        std::string_view(GetCollectableKey(collectableId)));
}

namespace {

struct PreviousScreen {
    std::string last;
    TrackingPreviousScreen::PreviousActionEnum action = TrackingPreviousScreen::PreviousActionEnum::Hamburguer;
};

// Names that SetLastScreen passes over, by exact match. If "Store" opens after another screen,
// that other screen stays the last one.
constexpr std::array<std::string_view, 6> m_blackList = {
    "Frame", "CampaignAllianceButtons", "Events", "CheatToolButton", "Store", "EventDailyEnterPopup"};

} // namespace

void TrackingPreviousScreen::SetLastScreen(std::string_view name) {
    if (std::ranges::find(m_blackList, name) == m_blackList.end()) {
        engine::Global<PreviousScreen>().last = name;
    }
}

const std::string& TrackingPreviousScreen::GetLastScreen() {
    return engine::Global<PreviousScreen>().last;
}

// Gives a reference to the stored action, so callers set it by assignment; it keeps its value
// until the next one.
TrackingPreviousScreen::PreviousActionEnum& TrackingPreviousScreen::PreviousAction() {
    return engine::Global<PreviousScreen>().action;
}

void TrackingPreviousScreen::AddPreviousUI(Vorlan::AnalyticEvent& event) {
    event.AddString("PreviousAction", ToString(PreviousAction())).AddString("PreviousUI", GetLastScreen());
}

} // namespace vusk::game
