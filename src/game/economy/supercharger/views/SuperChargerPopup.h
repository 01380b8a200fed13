#pragma once

#include <array>

#include "game/offers/advertising/AdvertisingManager.h"
#include "game/ui/Popup.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class IVIWheelAnimationController;
class SuperChargerManager;
class ZVKButton;

/// The wheel screen. It shows the running multiplier and its time, and lets the player spin for a video, for gems in
/// editions that pay gems in place of videos, or with a free spin, and extend a running multiplier for another video.
/// One of twelve looks shows at a time, chosen by the video on offer, the network, the free spins and the multiplier;
/// the extend buttons have three looks of their own.
class SuperChargerPopup final : public Popup {
public:
    VUSK_NESTED_ENUM(State, NONE = -1, Offline, NoVideos, WaitingForVideo, WatchToSpin, WatchToRespin, WatchToRespinCTA,
                     PoweringUp, SpinAvailable, Spinning, PayToSpin, PayToRespin, RespinMaxed, MAX);
    VUSK_NESTED_ENUM(SubState, NONE = -1, Offline, CanExtend, ExtendMaxed, MAX);

    /// The twelve looks, one for each state from Offline to RespinMaxed, in the order of the states.
    struct SuperChargerStates {
        static void Describe(engine::Type<SuperChargerStates>& type);

        engine::Ref<engine::Node> OfflineState;
        engine::Ref<engine::Node> NoVideoState;
        engine::Ref<engine::Node> WaitingForVideoState;
        engine::Ref<engine::Node> WatchToSpinState;
        engine::Ref<engine::Node> WatchToRespinState;
        engine::Ref<engine::Node> WatchToRespinCTAState;
        engine::Ref<engine::Node> PoweringUpState;
        engine::Ref<engine::Node> SpinAvailableState;
        engine::Ref<engine::Node> SpinningState;
        engine::Ref<engine::Node> PayToSpinButton;
        engine::Ref<engine::Node> PayToRespinButton;
        engine::Ref<engine::Node> RespinMaxedButton;
    };

    /// The three looks of one group of extend buttons. Any may be missing.
    struct ExtendStates {
        static void Describe(engine::Type<ExtendStates>& type);

        engine::Ref<engine::Node> offlineState;
        engine::Ref<engine::Node> canExtendState;
        engine::Ref<engine::Node> extendMaxedState;
    };

    static void Describe(engine::Type<SuperChargerPopup>& type);

    State CurrentChargerState() const { return m_currentChargerState; }
    SubState CurrentSubstate() const { return m_currentSubstate; }

    void WatchVideo() { WatchGenericVideo(false); }
    void WatchVideoExtend() { WatchGenericVideo(true); }
    /// Spins with a free spin.
    void Spin();
    void GoToStore();

private:
    using VideoAvailability = AdvertisingManager::VideoAvailability;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    bool IsOffline() const;
    void OnVideoStateChanged(VideoAvailability availability);
    void RefreshState(State state);
    void RefreshExtend(SubState subState);
    void RefreshInfo();
    void RefreshCarrotText();
    void RefreshIVIUI();
    void OnFreeSpinsChanged();
    void WatchGenericVideo(bool isExtend);
    void ShowStateForMultiplier(int multiplier);
    void OfferNextVideo();
    engine::Routine VideoRoutine(bool isExtend);
    engine::Routine SpinRoutine();
    void PlayBonusSound();
    void BlockInput(bool block);

    SuperChargerStates m_states;
    std::vector<ExtendStates> m_extendButtons;
    std::vector<engine::Ref<Vorlan::SmartText>> m_payToSpinCostText;
    std::vector<engine::Ref<Vorlan::SmartText>> m_payToRespinCostText;
    engine::Ref<engine::Node> m_2xMultipler;
    engine::Ref<engine::Node> m_3xMultipler;
    engine::Ref<engine::Node> m_4xMultipler;
    engine::Ref<Vorlan::SmartText> m_2xMultiplerText;
    engine::Ref<Vorlan::SmartText> m_3xMultiplerText;
    engine::Ref<Vorlan::SmartText> m_4xMultiplerText;
    engine::Ref<Vorlan::SmartText> m_multiplerTimerInfo;
    engine::Ref<Vorlan::SmartText> m_multiplerTimerExtendedInfo;
    engine::Ref<engine::Node> m_multiplerInfoExtended;
    engine::Ref<engine::Node> m_multiplerInfoActive;
    engine::Ref<engine::Node> m_multiplerInfoDeactive;
    engine::Ref<IVIWheelAnimationController> m_wheelAnimationController;
    engine::Ref<ZVKButton> m_investButton;
    engine::Ref<Vorlan::SmartText> m_investText;

    std::array<engine::Ref<engine::Node>, static_cast<std::size_t>(State::MAX)> m_chargerStates;
    engine::Ref<SuperChargerManager> m_superCharger;
    engine::Ref<AdvertisingManager> m_advertisingManager;
    State m_currentChargerState = State::NONE;
    SubState m_currentSubstate = SubState::Offline;
    bool m_blocksInput = false;
};

} // namespace vusk::game
