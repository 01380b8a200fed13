#pragma once

#include "base/Enum.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace vusk::engine {
class Animator;
class SpriteRenderer;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class AudioProducer;
class CharacterBounds;
class PresentDefinition;

/// A courier flying in front of one location of the player's dungeon. It walks between the two patrol points for a
/// while, hovers, and flies off when its lifetime is over; a tap sends it off faster. While its location is not shown
/// it is hidden and cannot be tapped. The present manager moves it each frame and takes it back once it is gone.
class BasePresent : public engine::Component {
public:
    VUSK_NESTED_ENUM(CourierState, Patrolling = 0, Escaping = 1, Gone = 2);

    static constexpr std::string_view ESCAPING = "Escaping";
    static constexpr std::string_view HOVER = "Hover";
    static constexpr std::string_view SCARED = "Scared";

    static void Describe(engine::Type<BasePresent>& type);

    /// Gone, and ready to go back to the pool.
    virtual bool IsFinished() const { return m_currentState == CourierState::Gone; }
    virtual void Initialize(std::shared_ptr<const PresentDefinition> definition);
    /// Readies a new or reused courier for the location `environmentIndex`: patrolling, heading right when it
    /// `startsOnLeft`, with a whole lifetime before it.
    virtual void ResetPresent(double lifeSpan, int environmentIndex, bool startsOnLeft, bool forceMove);
    virtual void UpdateTime(double deltaTime);
    /// Taken by the player or a pet.
    virtual void PresentTapped();
    virtual void GiveReward() { m_rewardGiven = true; }

    void StartEscaping(bool isScared);
    void ToggleVisiblity(bool show);

    CourierState CurrentState() const { return m_currentState; }
    void SetCurrentState(CourierState state);
    bool IsMovingLeft() const { return m_isMovingLeft; }
    /// Hovering in place, which is when a pet can catch it.
    bool IsStopped() const { return m_isStopped; }
    const PresentDefinition* Definition() const { return m_definition.get(); }
    CharacterBounds* GetCharacterBounds() const { return m_characterBounds.Get(); }
    AudioProducer* SoundController() const { return m_soundController.Get(); }
    /// The location it flies in front of.
    int EnvironmentIndex() const { return m_environmentIndex; }
    bool RewardGiven() const { return m_rewardGiven; }
    bool Tapped() const { return m_tapped; }
    engine::Vec2 CurrentSpeed() const { return m_currentSpeed; }
    double LifeSpan() const { return m_lifeSpan; }
    double TargetMoveTime() const { return m_targetMoveTime; }
    double TargetStopTime() const { return m_targetStopTime; }

protected:
    /// It has left the location's view.
    virtual void OnIsFinished() = 0;
    virtual void FlipSprite();
    virtual bool ShouldMove();
    virtual void RecalculateMoveTimes(bool forceMove);
    virtual void HidePresent();
    virtual void ShowPresent();

    void StateChanged();
    void MoveForward(double deltaTime);
    void SetAnimatorBool(std::string_view parameter, bool value) const;
    /// Whether it lies wholly outside the view of its location.
    bool IsOutOfView() const;

    engine::Ref<engine::Animator> m_animator;
    std::vector<engine::Ref<engine::Node>> m_spriteObjects;
    engine::Ref<CharacterBounds> m_characterBounds;
    engine::Ref<AudioProducer> m_soundController;
    engine::Ref<engine::Node> m_characterContainer;
    engine::Vec2 m_tappedEscapeSpeed{200, 0};
    engine::Vec2 m_escapeSpeed{200, 0};
    engine::Vec2 m_moveSpeed{100, 0};
    float m_minMoveTimePercent = 0.3f;
    float m_maxMoveTimePercent = 0.7f;

    std::shared_ptr<const PresentDefinition> m_definition;
    CourierState m_currentState = CourierState::Patrolling;
    bool m_rewardGiven = false;
    bool m_tapped = false;
    engine::Vec2 m_currentSpeed{0, 0};
    double m_lifeSpan = 0;
    double m_currentLifeTime = 0;
    bool m_isMovingLeft = false;
    int m_environmentIndex = -1;
    double m_currentStopTime = 0;
    double m_currentMoveTime = 0;
    double m_targetStopTime = 0;
    double m_targetMoveTime = 0;
    bool m_isStopped = false;
    float m_moveTimeMin = 0.5f;
    float m_moveTimeMax = 5;
};

/// A courier with a box under it. A tap leaves the box where the courier was; the box falls, bursts and pays.
class CourierPresent : public BasePresent {
public:
    VUSK_NESTED_ENUM(BoxState, Idle = 0, Dropping = 1, Bursting = 2, Finished = 3);

    static constexpr std::string_view BOX_TAPPED = "Tapped";
    static constexpr std::string_view BURST_IDLE_STATE = "DeliveryBoxBurstIdle";

    static void Describe(engine::Type<CourierPresent>& type);

    /// Not while its box is still falling or bursting, even when the courier has flown out of sight.
    bool IsFinished() const override;
    void ResetPresent(double lifeSpan, int environmentIndex, bool startsOnLeft, bool forceMove) override;
    void UpdateTime(double deltaTime) override;
    void PresentTapped() override;
    /// Pays the currencies of the reward row and bursts the box.
    void GiveReward() override;

    BoxState CurrentBoxState() const { return m_boxState; }
    void SetBoxState(BoxState state) { m_boxState = state; }

    // Hooks of the animations.
    void PlayWingFlap();
    void BoxDropGiveReward() { m_boxDropGiveReward = true; }
    void BoxDropAnimFinished();

protected:
    void OnIsFinished() override;
    void FlipSprite() override;
    void HidePresent() override;
    void ShowPresent() override;
    void ShowBoxSprites(bool show) const;
    void TriggerBurst(std::string_view trigger) const;
    /// Keeps the burst's amounts the right way round and on the screen, wherever the parcel fell and whichever way
    /// the courier faced. `fresh` when a burst begins.
    void KeepAmountsReadable(bool fresh) const;
    /// Whether the tap was taken; a tap while a popup or section is open is not.
    bool TakeTap();

    engine::Ref<AudioProducer> m_boxSoundController;
    engine::Ref<engine::Animator> m_boxAnimator;
    engine::Ref<engine::Node> m_contents;
    engine::Ref<engine::Node> m_courierBoxContents;
    engine::Ref<engine::Node> m_courierBoxContainer;
    std::vector<engine::Ref<engine::SpriteRenderer>> m_courierBoxSprites;
    engine::Ref<engine::Animator> m_burstAnimation;
    engine::Ref<Vorlan::SmartText> m_softCurrencyText;
    engine::Ref<Vorlan::SmartText> m_premiumCurrencyText;
    engine::Ref<Vorlan::SmartText> m_prestigeCurrencyText;
    engine::Ref<Vorlan::SmartText> m_raidKeyCurrencyText;
    float m_boxDropTime = 0.8f;
    BoxState m_boxState = BoxState::Idle;
    bool m_boxDropGiveReward = false;
};

/// The courier of a basic delivery: its box pays a reward row's currencies.
class BasicCourierPresent final : public CourierPresent {
public:
    /// Sounds the fall of the box by what it holds.
    void PresentTapped() override;
};

/// The courier of a rewarded-video delivery: its box bursts without paying and opens the courier popup.
class IVIPresent final : public CourierPresent {
public:
    static void Describe(engine::Type<IVIPresent>& type);

    void PresentTapped() override;
    void GiveReward() override;

private:
    engine::Routine ShowIVIPopup();

    float m_showIVIPopupDelay = 0.5f;
};

/// On the box's animated part: its animation breaks the box open through BoxBroke.
class CourierPresentBoxEvent final : public engine::Component {
public:
    static void Describe(engine::Type<CourierPresentBoxEvent>& type);

    void BoxBroke();

private:
    engine::Ref<CourierPresent> m_courierPresent;
};

} // namespace vusk::game
