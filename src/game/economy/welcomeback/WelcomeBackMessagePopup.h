#pragma once

#include "game/profile/Profile.h"
#include "game/ui/Popup.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// Tells the returning player how long they were away and what their rooms made meanwhile, and offers to double it
/// for a rewarded video. The gold itself was paid on return; the popup only shows it, and pays the double.
///
/// The double is paid at most once for each absence that fills the popup, however often the button is pressed; a
/// video that is skipped or fails pays nothing and leaves the offer open.
class WelcomeBackMessagePopup final : public Popup {
public:
    VUSK_NESTED_ENUM(DoublerState, Offered, Watching, Doubled);

    static void Describe(engine::Type<WelcomeBackMessagePopup>& type);

    void Populate(const Profile::AwayEarnings& awayEarnings);
    const Profile::AwayEarnings& Earnings() const { return m_earnings; }

    /// Bound to the double-earnings button.
    void DoubleEarnings();
    DoublerState Doubler() const { return m_doublerState; }

    void Close() override;

protected:
    void OnCreate() override;

private:
    engine::Routine CheckConnectionState();
    /// Pays the record of the absence for which the button was pressed, even if another has filled the popup since.
    engine::Routine IVIDoubleEarnings(Profile::AwayEarnings earnings);
    void ShowDoubled(bool doubled);
    void ShowVideoButtons();

    engine::Ref<Vorlan::SmartText> m_messageText;
    engine::Ref<Vorlan::SmartText> m_rewardText;
    engine::Ref<Vorlan::SmartText> m_rewardOverlayText;
    engine::Ref<Vorlan::SmartText> m_iviRewardOverlayText;
    engine::Ref<Vorlan::SmartText> m_oldAmountText;
    engine::Ref<Vorlan::SmartText> m_curAmountText;
    engine::Ref<Vorlan::SmartText> m_realAmountText;
    engine::Ref<Vorlan::SmartText> m_earnRateText;
    engine::Ref<engine::Node> m_debugPanel;
    engine::Ref<engine::Node> m_offlineBtn;
    engine::Ref<engine::Node> m_videoLoadingBtn;
    engine::Ref<engine::Node> m_normalBtn;
    /// Shown once the double has been paid, in place of the three buttons.
    engine::Ref<engine::Node> m_doubledNode;
    Profile::AwayEarnings m_earnings;
    DoublerState m_doublerState = DoublerState::Offered;
    bool m_isConnected = false;
};

} // namespace vusk::game
