#pragma once

#include "base/DateTime.h"
#include "game/debug/DebugMenuTab.h"
#include "game/economy/multipliers/MultiplierTypes.h"
#include "game/profile/Profile.h"

#include <vector>

namespace vusk::engine {
class InputField;
class Slider;
class Text;
} // namespace vusk::engine
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class ZVKButton;

/// The economy by hand: adds, takes or sets an amount of the four main currencies, pushes blocks of time through
/// the game, and works out the gold that a stretch of time would make under a chosen set of multipliers.
class DebugWalletScreen final : public DebugMenuTab {
public:
    static void Describe(engine::Type<DebugWalletScreen>& type);

    void SaveProfile() override;
    void LoadProfile() override;

    /// The amount that the two sliders make: ten to the power of three times the exponent slider, times the other.
    double GetAmountEntered() const;
    /// "1d 1h 1m 1s", leaving out every part that is zero.
    static std::string GetFullTimeString(double seconds);

    void ToggleType();
    void SliderValueChanged() { RefreshEditedAmount(); }
    void DebugAddMoney(int type);
    void DebugSubtractMoney(int type);
    void DebugSetMoney(int type);
    void AddTime(int seconds);
    void ChangeGPSSeconds(int seconds);
    void UpdateGPS();
    void ToggleSpellMultiplier() { ToggleButton(m_spellMultiplierButton, 1); }
    void ToggleTrophyMultiplier() { ToggleButton(m_trophyMultiplierButton, 2); }
    void ToggleWheelMultiplier() { ToggleButton(m_wheelMultiplierButton, 4); }
    void TogglePresentMultiplier() { ToggleButton(m_presentMultiplierButton, 8); }
    void ToggleOfflineMultiplier() { ToggleButton(m_offlineMultiplierButton, 16); }
    void ToggleOnlineMultiplier() { ToggleButton(m_onlineMultiplierButton, 32); }
    /// The kinds of multiplier that a record holds, in the order of their values.
    static std::vector<MultiplierTypes> RecordedTypes();
    /// Records an away-earnings payout with the multipliers in force now, for the tab to show.
    static void SaveOfflineEarnings(const Profile::AwayEarnings& awayEarnings);
    void RefreshOfflineEarnings();

    /// Shows the snapshot of the production multipliers last written to the data folder.
    void UpdateGeneratorText();
    /// Writes a fresh snapshot first.
    void GetGeneratorInfoButtonPressed();

private:
    void OnEnable() override;
    void OnUpdate() override;

    void RefreshEditedAmount();
    void RefreshSwitches();
    void ToggleButton(const engine::Ref<ZVKButton>& button, int bit);

    engine::Ref<engine::Slider> m_amountSlider;
    engine::Ref<engine::Slider> m_exponentSlider;
    engine::Ref<Vorlan::SmartText> m_amountText;
    engine::Ref<Vorlan::SmartText> m_exponentText;
    engine::Ref<Vorlan::SmartText> m_editedCurrencyText;
    engine::Ref<ZVKButton> m_currencyTypeButton;
    engine::Ref<Vorlan::SmartText> m_balancesText;
    engine::Ref<ZVKButton> m_spellMultiplierButton;
    engine::Ref<ZVKButton> m_trophyMultiplierButton;
    engine::Ref<ZVKButton> m_wheelMultiplierButton;
    engine::Ref<ZVKButton> m_presentMultiplierButton;
    engine::Ref<ZVKButton> m_offlineMultiplierButton;
    engine::Ref<ZVKButton> m_onlineMultiplierButton;
    engine::Ref<engine::InputField> m_gpsInput;
    engine::Ref<Vorlan::SmartText> m_perSecondCurrencyText;
    engine::Ref<engine::Text> m_currencyGeneratorMultipliersText;

    engine::Ref<Vorlan::SmartText> m_offlineEarningsText;
    engine::Ref<engine::Text> m_offlineEarningsMultipliers;

    int m_currencyType = 0;
    int m_generatorType = 0;

    /// The away earnings last recorded: for each of the two passes, value then speed, one multiplier per type.
    struct OfflineEarnings {
        double AmountEarned = 0;
        double TimeAway = 0;
        double OldAmount = 0;
        double CurAmount = 0;
        double EarnRate = 0;
        DateTime DateGiven;
        std::vector<MultiplierTypes> MultiplierFlags;
        std::vector<double> Multipliers;
    };
    OfflineEarnings m_offlineEarnings;
    bool m_loadedOfflineEarnings = false;
};

} // namespace vusk::game
