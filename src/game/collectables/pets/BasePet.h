#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/audio/SFXAudioKey.h"
#include "game/rewards/presents/BasePresent.h"

#include <memory>
#include <vector>

namespace vusk::engine {
class Animator;
}

namespace vusk::game {

class PetDefinition;
class PetVisualDefinition;
class PVPAttackRaidManager;

/// A pet walking the ground in front of its location: it trots between the two patrol points, chases a courier of its
/// location that has stopped, leaps at it and chomps it, which pays the courier out as the player's tap would. When an
/// audit starts there it cheers and runs off to the escape point, and after the raid it comes back to its patrol.
///
/// It moves with the game's clock (UpdateTime, from the pet manager) and freezes while any popup or section is open.
/// Its animator ends the leap, the chomp and the cheer through the three animation events. A courier that has been
/// tapped, or has started to leave, is dropped at once and the pet goes back to its patrol; a leap whose courier has
/// gone meanwhile ends without a tap.
class BasePet final : public engine::Component {
public:
    VUSK_NESTED_ENUM(PetState, Idle = 0, Patrolling = 1, Chasing = 2, Attacking = 3, Buffing = 4, Escaping = 5,
                     Returning = 6, Win = 7, Lose = 8);
    VUSK_NESTED_ENUM(PetAnimState, Idling = 0, Walking = 1, Running = 2, Attacking = 3, Chomping = 4, Buffing = 5,
                     Turning = 6);

    static constexpr std::string_view IDLE_STATE = "Idle";
    static constexpr std::string_view WALK_STATE = "Walk";
    static constexpr std::string_view RUN_STATE = "Run";
    static constexpr std::string_view BUFF_STATE = "Buff";
    static constexpr std::string_view ATTACK_STATE = "Attack";
    static constexpr std::string_view CHOMP_STATE = "Chomp";

    static void Describe(engine::Type<BasePet>& type);

    /// Starts it on patrol, watching `couriers`, or the present manager's couriers when none are given.
    void Initialise(std::shared_ptr<const PetDefinition> definition,
                    std::shared_ptr<const PetVisualDefinition> visualDefinition,
                    const std::vector<engine::Ref<BasePresent>>* couriers = nullptr);
    void UpdateTime(double deltaTime);
    /// An audit starts in its location.
    void Buff();
    /// The raid is over.
    void Return();

    // The ends of its animations.
    void OnBuffAnimFinished();
    void OnJumpFinished();
    void OnChompFinished();

    const PetDefinition* Definition() const { return m_definition.get(); }
    bool IsMovingLeft() const { return m_isMovingLeft; }
    PetState CurrentState() const { return m_currentState; }
    void SetCurrentState(PetState state);
    PetAnimState CurrentAnimState() const { return m_currentAnimState; }
    void SetCurrentAnimState(PetAnimState state);
    BasePresent* CurrentTarget() const { return m_currentTarget.Get(); }

private:
    void OnEnable() override;
    void FindTarget();
    /// A target that was tapped, has flown off or is gone no longer counts.
    bool TargetStillValid() const;
    void DropTarget();
    bool ChaseTarget(double deltaTime, const engine::Node* target);
    void MoveForward(double deltaTime);
    void Flip();
    void Turn(bool moveLeft);
    void PlaySound(SFXAudioKey key) const;
    static bool AnyPopupOpen();

    engine::Ref<engine::Animator> m_animator;
    engine::Vec2 m_moveSpeed{100, 0};
    engine::Vec2 m_chaseSpeed{90, 0};
    engine::Vec2 m_jumpSpeed{250, 0};
    float m_interactDistance = 130;
    engine::Vec2 m_currentSpeed{0, 0};
    bool m_isMovingLeft = false;
    PetState m_currentState = PetState::Patrolling;
    PetAnimState m_currentAnimState = PetAnimState::Walking;
    const std::vector<engine::Ref<BasePresent>>* m_allPresents = nullptr;
    engine::Ref<BasePresent> m_currentTarget;
    std::shared_ptr<const PetDefinition> m_definition;
    std::shared_ptr<const PetVisualDefinition> m_visualDefinition;
    engine::Ref<PVPAttackRaidManager> m_pvpAttackMgr;
};

} // namespace vusk::game
