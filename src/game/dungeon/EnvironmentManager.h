#pragma once

#include "base/Event.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/SingletonInstance.h"
#include "game/dungeon/EnvironmentContext.h"
#include "game/profile/IProfileDelegate.h"

#include <vector>

namespace vusk::game {

namespace AppServer {
struct UserState;
}

class AudioProducer;
class CameraScroll;
class CurrencyGeneratorGroup;
class EnvironmentConstructor;
class EnvironmentRaidManager;
class EnvironmentPresent;
class EnvironmentFloor;
class EnvironmentUI;
class IFloor;
class PvPRaidSetup;
class RaiderUIManager;
class RaidTimerButton;
class RoomCollection;
class SproingyScrollRect;

/// Builds and shows the dungeon, one location at a time, and scrolls it by itself to bring a room into view. The game
/// scene holds it, and App starts it once the profile has been loaded; it stores only the context's multi-buy stage.
///
/// While it shows another player's location (a temporary dungeon) it refuses to show any other. While it scrolls by
/// itself the dungeon takes no input; arriving, jumping or restoring a stored position gives input back. Listeners of
/// OnEnvironmentIndexChanged that throw on the way to or from a temporary dungeon are logged and passed over.
class EnvironmentManager final : public SingletonInstance<EnvironmentManager>,
                                 public IInitialised,
                                 public IProfileDelegate {
public:
    static void Describe(engine::Type<EnvironmentManager>& type);

    VUSK_NESTED_ENUM(AutoScrollType, NotScrolling, Spring, ConstantSpeed, SmoothFixedTime);

    static constexpr int PVE_EVENT_INDEX = -5;
    static constexpr std::string_view PVE_EVENT_ID = "PVEEvent";

    EnvironmentManager();

    static int CurrentEnvironmentIndex();
    static bool IsInitialised();
    /// Also true without a dungeon in the scene.
    static bool IsInOwnDungeon();
    static int PvPDefenseLocationIndex();
    /// The shown location's rooms; null before the first build.
    static CurrencyGeneratorGroup* CurrencyGeneratorList();
    /// The entrance for a negative index, else that room; null out of range.
    static IFloor* GetFloor(int roomIndex);
    /// A context of its own when there is no dungeon, so that a purchase can still be made.
    static EnvironmentContext& Context();
    static RoomCollection* Rooms();
    /// What covers an unbought location and looks after the defender choice; null in a scene without it.
    static EnvironmentUI* UI();
    /// Where couriers and pets appear and walk; null in a scene without them.
    game::EnvironmentPresent* EnvironmentPresent() const { return m_environmentPresent.Get(); }
    static AudioProducer* TopSoundController();
    /// The raid view of every location; null in a scene without one.
    static game::EnvironmentRaidManager* EnvironmentRaidManager();
    /// Lends the health bars over the fighters of a raid; null in a scene without the dungeon.
    static game::RaiderUIManager* RaiderUIManager();
    /// The countdown to the next audit over its location's entrance; null in a scene without it.
    static RaidTimerButton* RaidTimer();

    void Initialise() override;
    void Shutdown() override;

    bool ChangeEnvironment(int newIndex, bool isPVEEvent);
    bool ChangeToTempEnvironment(int environmentIndex, bool isPVEEvent);
    void ReturnFromTempEnvironment();
    /// Shows the location of the attacked dungeon with every room in attack dress. The opponent's monsters and traps
    /// are loaded by the caller beforehand; false, with nothing changed, for a location that does not exist.
    bool LoadRemoteDungeon(const AppServer::UserState& opponentState, const PvPRaidSetup& raidSetup, bool isPVEEvent);
    void RestoreLocalDungeon(bool wasPVEEvent);
    void EnterPvPDefenseSetup();
    void ExitPvPDefenseSetup();

    void JumpToRoom(int roomIndex);
    void LerpToRoom(int roomIndex) { LerpToRoom(roomIndex, m_defaultSpringScrollSpeed); }
    void LerpToRoom(int roomIndex, float lerpSpeed);
    void SmoothToRoom(int roomIndex, float period);
    float CalculateTargetNormalizedPosition(int roomIndex) const;
    void StorePosition();
    void RestorePosition();
    int DetermineBottomMostVisibleRoomIndex();
    void RoomZeroCamera(int roomIndex);

    void SetScrollEnabled(bool enabled);
    SproingyScrollRect* ScrollRect() const { return m_scrollRect.Get(); }
    bool IsLerping() const { return m_autoScrollType != AutoScrollType::NotScrolling; }
    AutoScrollType ScrollType() const { return m_autoScrollType; }
    float LerpSpeed() const { return m_lerpSpeed; }
    void SetLerpSpeed(float speed) { m_lerpSpeed = speed; }
    const std::vector<float>& RoomHeights() const { return m_adjustedRoomHeights; }

    void OnPrestige();
    void ConcealRoomObjects(bool isHidden);

    std::string Id() const override { return "EnvironmentManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;

    Event<> OnEnvironmentIndexChanged;
    Event<bool> OnHideRoomObjects;

private:
    void OnUpdate() override;
    void BuildRoomHeights();
    void FitScrollContent();
    float ScrollPosition();
    void SetScrollPosition(float position);
    void StartAutoScroll(AutoScrollType type, int roomIndex, float speed);
    void EndAutoScroll();
    void RaiseIndexChangedGuarded();

    engine::Ref<EnvironmentFloor> m_topEnvironmentFloor;
    engine::Ref<AudioProducer> m_environmentSound;
    engine::Ref<SproingyScrollRect> m_scrollRect;
    engine::Ref<CameraScroll> m_cameraScroll;
    engine::Ref<RoomCollection> m_rooms;
    engine::Ref<EnvironmentConstructor> m_constructor;
    engine::Ref<game::EnvironmentPresent> m_environmentPresent;
    engine::Ref<EnvironmentUI> m_ui;
    engine::Ref<game::EnvironmentRaidManager> m_environmentRaidManager;
    engine::Ref<RaidTimerButton> m_raidTimerButton;
    engine::Ref<game::RaiderUIManager> m_raiderUIManager;
    EnvironmentContext m_context;
    int m_currentEnvironmentIndex = -1;
    int m_localEnvironmentIndex = -1;
    int m_pvpRaidEnvironmentIndex = -1;
    AutoScrollType m_autoScrollType = AutoScrollType::NotScrolling;
    float m_targetVerticalScrollPos = 0;
    float m_startVerticalScrollPos = 0;
    std::vector<float> m_adjustedRoomHeights;
    float m_defaultSpringScrollSpeed = 7.5f;
    float m_lerpSpeed = 7.5f;
    float m_scrollTimeElapsed = 0;
    bool m_isInitialised = false;
    int m_previousRoomIndex = -1;
    float m_lastPosition = -1;
};

} // namespace vusk::game
