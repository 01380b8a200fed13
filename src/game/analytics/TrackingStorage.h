#pragma once

#include "base/Enum.h"
#include "game/profile/Currency.h"
#include "vorlan/analytics/AnalyticEvent.h"

#include <string>
#include <string_view>

namespace vusk::game {

class Chest;

/// The counters that the analytics events report, kept on this device in its preferences under keys that begin with
/// "tr:". They are not part of the player's save: a new installation starts them again, and a save restored from the
/// cloud does not bring them back. Each value is read once into memory; changes stay there until Flush writes them all.
class TrackingStorage final {
public:
    /// The number of each is its stored key.
    VUSK_NESTED_ENUM(OverallValue, PurchaseCount = 10, PurchaseAmount = 11, PurchaseCurrency = 12, CurrencyAmount = 13,
                     PlayerProgress = 20, Performance = 30, LevelEnds = 40, LevelStarts = 50,
                     RaidStartsThisEnvironment = 55, Playtime = 60, Sessions = 110, ActiveDays = 120,
                     LastActiveDay = 130, RozoruRadiRuns = 140);
    VUSK_NESTED_ENUM(CurrencyChange, Gain = 0, Spend = 1);

    static constexpr const char* ROOM_PROGRESS_KEY = "ru:max";
    static constexpr const char* ENVIRONMENT_PROGRESS_KEY = "eu:max";

    static int GetInt(OverallValue type) { return GetInt(GetKey(type), 0); }
    static void SetInt(OverallValue type, int value) { SetInt(GetKey(type), value); }
    static int GetInt(OverallValue type, std::string_view subIndex) { return GetInt(GetKey(type, subIndex), 0); }
    static void SetInt(OverallValue type, std::string_view subIndex, int value) {
        SetInt(GetKey(type, subIndex), value);
    }
    static float GetFloat(OverallValue type, float defaultValue) { return GetFloat(GetKey(type), defaultValue); }
    static void SetFloat(OverallValue type, float value) { SetFloat(GetKey(type), value); }
    static std::string GetString(OverallValue type) { return GetString(GetKey(type)); }
    static void SetString(OverallValue type, std::string_view value) { SetString(GetKey(type), value); }

    /// By key, to which "tr:" is put in front.
    static int GetInt(std::string_view input, int defaultValue);
    static void SetInt(std::string_view input, int value);
    static float GetFloat(std::string_view input, float defaultValue);
    static void SetFloat(std::string_view input, float value);
    static double GetDouble(std::string_view input, double defaultValue);
    static void SetDouble(std::string_view input, double value);
    static std::string GetString(std::string_view input);
    static void SetString(std::string_view input, std::string_view value);

    /// Writes every value read or changed in this run into the preferences, and saves them with the wait for the disk
    /// on another thread (IPreferences::SaveAside).
    static void Flush();
    /// Returns once the last flush has reached the disk.
    static void WaitUntilSaved();

    /// While one lives, a flush writes the values into the preferences and leaves saving them to whatever saves the
    /// preferences next, and at the latest to the batch's end. A purchase's grant, which reports many changes at once,
    /// so writes the file once rather than for each of them.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    static const std::string& GetFinalKey(std::string_view key);
    static const std::string& GetKey(OverallValue type);
    static const std::string& GetKey(OverallValue type, std::string_view subIndex);
    static const std::string& GetChestKey(const Chest& chest);
    static const std::string& GetCollectableKey(std::string_view collectableId);
    static std::string_view GetCurrencyKey(Currency currency);
    /// These three give keys without the "tr:".
    static const std::string& GetOverallCurrencyKey(Currency currency, CurrencyChange change);
    static const std::string& GetOverallChestKey(const Chest& chest, CurrencyChange change);
    static const std::string& GetOverallCollectableKey(std::string_view collectableId, CurrencyChange change);
};

/// Remembers the last screen that the player saw, for events that say where the player came from.
class TrackingPreviousScreen final {
public:
    VUSK_NESTED_ENUM(PreviousActionEnum, Hamburguer = 0, TopRight = 1, OutOfResource = 2, MercRefresh = 3);

    static void SetLastScreen(std::string_view name);
    static const std::string& GetLastScreen();
    static PreviousActionEnum& PreviousAction();
    /// Adds "PreviousAction" and "PreviousUI".
    static void AddPreviousUI(Vorlan::AnalyticEvent& event);
};

} // namespace vusk::game
