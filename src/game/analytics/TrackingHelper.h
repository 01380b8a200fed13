#pragma once

#include "game/analytics/Tracking.h"
#include "game/analytics/TrackingStorage.h"
#include "game/pvp/factions/Faction.h"
#include "vorlan/analytics/AnalyticEvent.h"

namespace vusk::game {

class Raid;

/// Builds the block of attributes that describes the player at the moment of an event, which most events end with,
/// and keeps the counters of raids and progress that those attributes and events report.
class TrackingHelper final {
public:
    static constexpr std::array<const char*, 4> FACTION_NAMES = {"None", "RidirovIror", "VuderuDudu", "VadizeZove"};

    /// The common block. Added last, just before sending.
    static void AddOveralls(Vorlan::AnalyticEvent& e);
    static void AddUserId(Vorlan::AnalyticEvent& e);
    static void AddAdvertisingID(Vorlan::AnalyticEvent& e);
    static void AddAppsflyerConversionData(Vorlan::AnalyticEvent& e);
    static void AddPlayTime(Vorlan::AnalyticEvent& e);
    static void AddRaidType(Vorlan::AnalyticEvent& e, const Raid& raid);
    static std::string_view RaidTypeName(const Raid& raid);
    static const char* GetFactionNames(Faction faction);

    /// Adds one and flushes.
    static void IncrementCounter(TrackingStorage::OverallValue type);
    /// These three leave the flush to the caller.
    static void IncrementPurchaseCount();
    static void IncrementPurchaseAmount(float amount);
    static void SetPurchaseCurrency(std::string_view currencyCode);

    static const std::string& GetRaidEnvironmentSubKey(int index, bool isPvp);
    static void IncrementOvRaidStartsThisEnvironment(const Raid& raid);
    static int GetOvRaidStartsThisEnvironment(const Raid& raid);
    /// At a prestige: every location starts counting its raids again.
    static void ResetOvRaidStartsAllEnvironments();
    static int GetOvRozoruradiRaids();

    /// Whether progress of a kind that keeps its highest value is no higher than what was already reported.
    static bool IsRepeatProgressEventAndThisMatters(Tracking::ProgressionType type, int value);
    static void StoreProgressEvent(Tracking::ProgressionType type, int value);
    static std::string GetValidProgressSubType(Tracking::ProgressionType type, std::string_view progressId);
};

} // namespace vusk::game
