#pragma once

#include "base/DateTime.h"
#include "vorlan/cloudsave/ICloudSaveIdentifier.h"

namespace vusk::game {

/// How far a copy of the profile has come, as the cloud copy carries it. Prestiges, then the prestige currency, relic
/// levels, room upgrades and actions decide which of two copies is ahead; the rest is carried for the conflict popup.
///
/// Every member travels as a text, and numbers are written the same way on every device, so that two devices with
/// different languages can read each other's copies.
class ZVKCloudSaveIdentifier final : public Vorlan::ICloudSaveIdentifier {
public:
    /// Two amounts of prestige currency closer than this count as the same.
    static constexpr double DOUBLE_APPROX_THRESHOLD = 1.0;
    /// The online id of a copy that does not say whose it is. Such a copy never decides by its id.
    static constexpr std::int64_t UNKNOWN_ID = -1;

    /// Fills every member from the running game.
    void PopulateValuesFromGame();

    /// 1 when `first` is ahead, -1 when `second` is, else 0.
    static int Compare(const ZVKCloudSaveIdentifier& first, const ZVKCloudSaveIdentifier& second);
    static int DoubleCompare(double a, double b);

    /// Throws std::bad_cast for an identifier of another kind.
    int CompareTo(const Vorlan::ICloudSaveIdentifier& other) const override;
    JsonObject ToDictionary() const override;
    /// Throws std::invalid_argument for a member that is not a number of its kind.
    void PopulateFromData(const JsonObject& data) override;
    std::string ToString() const override;

    double TotalSeconds() const { return m_totalSeconds; }
    double CurrentSoftCurrency() const { return m_currentSoftCurrency; }
    double CurrentPremiumCurrency() const { return m_currentPremiumCurrency; }

private:
    /// Calls `visit` with each member's key and the member, in the order in which they travel.
    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor visit);

    std::uint32_t m_totalPrestiges = 0;
    double m_lifetimePrestigeCurrency = 0;
    std::uint32_t m_totalArtifactsLevel = 0;
    std::uint64_t m_totalRoomUpgrades = 0;
    double m_lifetimeSoftCurrency = 0;
    std::uint64_t m_totalActions = 0;
    DateTime m_saveTimestamp;
    double m_currentSoftCurrency = 0;
    double m_currentPremiumCurrency = 0;
    double m_totalSeconds = 0;
    std::int64_t m_tessixId = 0;
};

} // namespace vusk::game
