/*
 * Takes a snapshot of the player's progress from the running game, turns it into a dictionary of
 * texts and back, and decides which of two snapshots is further along. One list of keys and
 * members serves both writing and reading, so a member added to it travels in both directions.
 * Comparing is separate from that list: it names its own members in order of importance and lets
 * the first difference decide. The snapshot's online id is special, since reading has to tell "no
 * id" from "not stated" before a comparison may use it.
 */
#include "game/profile/cloud/ZVKCloudSaveIdentifier.h"

#include "base/Format.h"
#include "base/Numbers.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/gameserver/TessixLoginRequest.h"
#include "game/profile/Profile.h"
#include "game/profile/stats/LifetimeStats.h"
#include "vorlan/cloudsave/CloudSaveLog.h"

#include <cmath>

namespace vusk::game {

using Vorlan::CloudSaveLog;

namespace {

// Numbers are written the same way in every language, since the copy may be read on another device.
std::string Text(double number) {
    return FormatValue(number, "R", Culture::Invariant());
}

std::string Text(std::integral auto number) {
    return std::to_string(number);
}

// A time travels as its whole binary number and not as a date text, so Read has to take it back
// through ParseInt64 and FromBinary.
std::string Text(DateTime time) {
    return std::to_string(time.ToBinary());
}

// Reads a text as exactly the member's type and throws when it does not fit, so that a damaged
// value is never taken for a 0.
template <class T>
T Read(const std::string& text) {
    std::optional<T> number;
    if constexpr (std::same_as<T, double>) {
        number = ParseDouble(text);
    } else if constexpr (std::same_as<T, std::int64_t>) {
        number = ParseInt64(text);
    } else if constexpr (std::same_as<T, DateTime>) {
        const auto binary = ParseInt64(text);
        number = binary ? DateTime::FromBinary(*binary) : std::nullopt;
    } else {
        // Unsigned members are read at full width and then checked against their own type. For a
        // 32-bit member, "4294967296" parses but fails the range check; a bare cast would turn it
        // into 0.
        const auto whole = ParseUInt64(text);
        number = whole && std::in_range<T>(*whole) ? std::optional(static_cast<T>(*whole)) : std::nullopt;
    }
    return number ? *number : throw std::invalid_argument("\"" + text + "\" is not a number of its kind");
}

// Serves the log alone. A value that is not a text shows as "?", so a malformed dictionary can
// still be logged before PopulateFromData rejects it.
std::string Contents(const JsonObject& dictionary) {
    std::string text;
    for (const auto& [key, value] : dictionary) {
        text += Format("[{0}: {1}], ", key, value.AsString().value_or("?"));
    }
    return text;
}

// Gives 1, 0 or -1 without subtracting the values themselves: 3 against 5 is 0 - 1 = -1, where an
// unsigned 3 - 5 would wrap to a huge number.
template <class T>
int Order(const T& first, const T& second) {
    return (first > second) - (first < second);
}

} // namespace

// Self is const when writing and mutable when reading, which lets one list serve both. The keys
// are part of the stored format: after a rename, existing copies no longer have the key, and the
// member is silently left as it was.
template <class Self, class Visitor>
void ZVKCloudSaveIdentifier::VisitMembers(Self& self, Visitor visit) {
    visit("TotalPrestiges", self.m_totalPrestiges);
    visit("LifetimePrestigeCurrency", self.m_lifetimePrestigeCurrency);
    visit("TotalArtifactsLevel", self.m_totalArtifactsLevel);
    visit("TotalRoomUpgrades", self.m_totalRoomUpgrades);
    visit("LifetimeSoftCurrency", self.m_lifetimeSoftCurrency);
    visit("TotalActions", self.m_totalActions);
    visit("SoftCurrency", self.m_currentSoftCurrency);
    visit("PremiumCurrency", self.m_currentPremiumCurrency);
    visit("TotalSeconds", self.m_totalSeconds);
    visit("Timestamp", self.m_saveTimestamp);
    visit("TessixID", self.m_tessixId);
}

// Each source is looked up on its own. When one is absent its members keep their earlier values,
// which are 0 in a new object.
void ZVKCloudSaveIdentifier::PopulateValuesFromGame() {
    if (const auto stats = ManagerCollection::Get<LifetimeStats>()) {
        m_totalPrestiges = stats->LifetimePrestiges();
        m_lifetimePrestigeCurrency = stats->LifetimePrestigeCurrency();
        m_totalRoomUpgrades = stats->LifetimeRoomUpgrades();
        m_lifetimeSoftCurrency = stats->LifetimeSoftCurrency();
        m_totalActions = stats->LifetimeActions();
        m_totalSeconds = stats->TotalSeconds();
    }
    if (const auto artifacts = ManagerCollection::Get<ArtifactManager>()) {
        m_totalArtifactsLevel = artifacts->TotalArtifactsLevel();
    }
    if (const auto profile = Profile::Instance()) {
        m_currentSoftCurrency = profile->GetWallet(Currency::SoftCurrency).Value();
        m_currentPremiumCurrency = profile->GetWallet(Currency::PremiumCurrency).Value();
    }
    m_tessixId = TessixLoginRequest::LoadTessixId(TessixLoginRequest::TessixIDSource::Any);
    m_saveTimestamp = ZVKTime::UtcNow().WithKind(DateTimeKind::Utc).ToLocalTime();
}

int ZVKCloudSaveIdentifier::CompareTo(const Vorlan::ICloudSaveIdentifier& other) const {
    return Compare(*this, dynamic_cast<const ZVKCloudSaveIdentifier&>(other));
}

// The first member that differs decides and later ones are not weighed: 3 prestiges beat 2
// whatever the upgrades. Lifetime soft currency is logged but takes no part in the order.
int ZVKCloudSaveIdentifier::Compare(const ZVKCloudSaveIdentifier& first, const ZVKCloudSaveIdentifier& second) {
    const auto line = [](std::string_view name, const auto& a, const auto& b) {
        // The log shows the exact order even for prestige currency, where the decision allows a
        // tolerance. 100.5 against 100 is logged as 1 but counts as 0 below.
        return Format("{0}: {1} vs {2} == {3}", name, a, b, Order(a, b));
    };
    CloudSaveLog::Log(
        "ZVKCloudSaveIdentifier.Compare: \n{0}\n{1}\n{2}\n{3}\n{4}\n{5}",
        line("m_totalPrestiges", first.m_totalPrestiges, second.m_totalPrestiges),
        line("m_lifetimePrestigeCurrency", first.m_lifetimePrestigeCurrency, second.m_lifetimePrestigeCurrency),
        line("m_totalArtifactsLevel", first.m_totalArtifactsLevel, second.m_totalArtifactsLevel),
        line("m_totalRoomUpgrades", first.m_totalRoomUpgrades, second.m_totalRoomUpgrades),
        line("m_lifetimeSoftCurrency", first.m_lifetimeSoftCurrency, second.m_lifetimeSoftCurrency),
        line("m_totalActions", first.m_totalActions, second.m_totalActions));

    // The whole list is worked out before the loop starts, so DoubleCompare writes its log line
    // even when prestiges already decide.
    for (const int order : {Order(first.m_totalPrestiges, second.m_totalPrestiges),
                            DoubleCompare(first.m_lifetimePrestigeCurrency, second.m_lifetimePrestigeCurrency),
                            Order(first.m_totalArtifactsLevel, second.m_totalArtifactsLevel),
                            Order(first.m_totalRoomUpgrades, second.m_totalRoomUpgrades),
                            Order(first.m_totalActions, second.m_totalActions)}) {
        if (order != 0) {
            return order;
        }
    }
    // A copy with an online id is ahead of one without; two different ids are not told apart.
    if (first.m_tessixId == UNKNOWN_ID || second.m_tessixId == UNKNOWN_ID) {
        return 0;
    }
    // Only having an id counts, not its size: 0 against 77 gives -1, while 12 against 77 gives 0.
    return Order(first.m_tessixId != 0, second.m_tessixId != 0);
}

// A gap of exactly the threshold still counts as equal, and so do two equal infinities, whose
// difference is not a number. Equality does not carry over: 0 equals 0.8 and 0.8 equals 1.6, yet 0
// is behind 1.6. Do not sort with it.
int ZVKCloudSaveIdentifier::DoubleCompare(double a, double b) {
    const double difference = a - b;
    CloudSaveLog::Log("ZVKCloudSaveIdentifier.DoubleCompare: {0} vs {1}, Difference: {2}, Threshold: {3}", a, b,
                      difference, DOUBLE_APPROX_THRESHOLD);
    if (std::isnan(difference) || DOUBLE_APPROX_THRESHOLD >= std::abs(difference)) {
        return 0;
    }
    return difference > 0 ? 1 : -1;
}

JsonObject ZVKCloudSaveIdentifier::ToDictionary() const {
    JsonObject dictionary;
    VisitMembers(*this, [&](const char* key, const auto& member) { dictionary[key] = Text(member); });
    CloudSaveLog::Log("ZVKCloudSaveIdentifier.ToDictionary dictionary contents: {0}", Contents(dictionary));
    return dictionary;
}

// A missing key leaves its member untouched. When a bad value throws, the members before it in the
// list have already been replaced, so the object is then a mixture.
void ZVKCloudSaveIdentifier::PopulateFromData(const JsonObject& data) {
    CloudSaveLog::Log("ZVKCloudSaveIdentifier.PopulateFromData dictionary contents: {0}", Contents(data));
    // Set before the visit, so it remains only when the data has no id. Leaving 0 would mean "has
    // no online id" and make the copy lose a tie against one that has.
    m_tessixId = UNKNOWN_ID;
    VisitMembers(*this, [&]<class T>(const char* key, T& member) {
        if (const JsonValue* value = data.Find(key)) {
            const std::optional<std::string> text = value->AsString();
            member = text ? Read<T>(*text) : throw std::invalid_argument(Format("{0} is not a text", key));
        }
    });
}

std::string ZVKCloudSaveIdentifier::ToString() const {
    return Format("ZVKCloudSaveIdentifier: TotalPrestiges:{0} LifetimePrestigeCurrency:{1} TotalArtifactsLevel:{2} "
                  "TotalRoomUpgrades:{3} LifetimeSoftCurrency:{4} TotalPrestiges:{0} CurrentSoftCurrency:{5} "
                  "CurrentPremiumCurrency:{6} TotalSeconds:{7} TotalActions:{8}",
                  m_totalPrestiges, Text(m_lifetimePrestigeCurrency), m_totalArtifactsLevel, m_totalRoomUpgrades,
                  Text(m_lifetimeSoftCurrency), Text(m_currentSoftCurrency), Text(m_currentPremiumCurrency),
                  Text(m_totalSeconds), m_totalActions);
}

} // namespace vusk::game
