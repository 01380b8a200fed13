#pragma once

#include "base/Enum.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string_view>

namespace vusk::game {

class ACharacterSoundController;
class Character;
class CharacterVisualComponents;
class CharacterVisualDefinition;
class DamageInfo;
class IAnimatedUnit;
class IFloor;

/// Shows one unit of a raid on the dungeon: a raider, a defender, a trap or a projectile. It makes the unit's figure
/// from its template as a child, turns the unit's room position into a point on its floor, and shows the numbers of
/// its hurts and heals. The unit is bound before the figure is made, since the figure's voice reads it.
///
/// Heroes enter the tower from the left and walk right, the way every template faces; monsters and their shots face
/// them, mirrored.
class RaidCharacter : public engine::Component {
public:
    VUSK_NESTED_ENUM(SpawnFacingDirection, Left = 0, Right = 1);
    VUSK_NESTED_ENUM(CharacterType, Character = 0, Projectile = 1, ProjectileImpact = 2);

    /// Where room positions 0 and 1 lie across a floor's attacker anchor, and how deep the floor's walkers stand.
    static constexpr float FLOOR_LEFT = -300.0f;
    static constexpr float FLOOR_WIDTH = 600.0f;
    /// The horizontal place on a floor of a room position, and back.
    static float FloorX(float roomPosition) { return FLOOR_LEFT + FLOOR_WIDTH * roomPosition; }
    static float LogicalPosition(float floorX) { return (floorX - FLOOR_LEFT) / FLOOR_WIDTH; }
    static float LogicalSize(float floorWidth) { return floorWidth / FLOOR_WIDTH; }
    static engine::Vec3 FloorStart() { return {FLOOR_LEFT, 0, 0}; }
    static engine::Vec3 FloorEnd() { return {FLOOR_LEFT + FLOOR_WIDTH, 0, 0}; }

    /// The unit shown; null until the view is bound. Its figure's animation events and state ends reach it.
    virtual IAnimatedUnit* Unit() const { return nullptr; }
    /// The unit when it is a fighting character (not a trap).
    Character* CharacterUnit() const;

    /// Whether the view may be seen while the location of that index is shown.
    virtual bool ShouldShow(int environmentIndex) const = 0;
    /// Hands the figure's sorter the band the unit is drawn in.
    virtual void SetSortingOffset() = 0;

    engine::Node* VisualObject() const { return m_visualObject.Get(); }
    CharacterVisualComponents* VisualComponents() const { return m_visualComponents.Get(); }
    const CharacterVisualDefinition* VisualDefinition() const { return m_visualDefinition; }
    /// The figure's voice; null without one.
    ACharacterSoundController* SoundController() const { return m_soundController.Get(); }

    /// Makes the figure of the unit row `id` once: its character, shot or splash template by `characterType`.
    void InitialiseVisualsFromDefinition(std::string_view id, SpawnFacingDirection direction,
                                         CharacterType characterType);
    /// Makes the figure from a template, or a plain placeholder without one.
    void CreateVisualFromTemplate(const engine::Node* original, SpawnFacingDirection direction);

    /// The floor of the unit's room; the top floor before the first room.
    IFloor* GetCurrentFloor() const;
    /// Puts the view at the unit's own room position between two points of its floor.
    void MoveToWorldPositionBetween(engine::Vec3 start, engine::Vec3 end);
    void MoveToWorldPositionBetween(engine::Vec3 start, engine::Vec3 end, float targetPosition);
    /// The point at the unit's room position between two points of its floor; a raider holding an attack slot takes
    /// its height and depth from the slot's anchor, eased in over a few frames.
    engine::Vec3 CalculatePosition(engine::Vec3 start, engine::Vec3 end, float targetPosition);
    /// Where the slot anchor that a raider holds in its room lies from the floor's attacker anchor; zero for any other
    /// unit.
    static engine::Vec3 PartyOffsetPosition(const IAnimatedUnit* unit);
    /// Just outside `start`, with the figure's leading edge on it.
    engine::Vec3 DetermineStartPosition(engine::Vec3 start, engine::Vec3 end) const;

    /// Floats the number of a hurt or a heal over the figure, on the numbers layer of the unit's floor.
    void DisplayDamageNumbers(const DamageInfo& damageInfo);

protected:
    void OnEnable() override;
    virtual void OnHealed(const DamageInfo& damageInfo);
    virtual void OnHurt(const DamageInfo& damageInfo);
    virtual void OnKilled();
    virtual void OnStunned();
    virtual void OnStunExpired();

    /// Follows the hurts, heals and death of a character unit; a trap has none of these.
    void InitialiseCallbacks();
    void ClearCallbacks();
    /// Lets go of the figure made, and makes none until asked again.
    void DestroyVisual();

private:
    engine::Ref<engine::Node> m_visualObject;
    engine::Ref<CharacterVisualComponents> m_visualComponents;
    const CharacterVisualDefinition* m_visualDefinition = nullptr;
    engine::Ref<ACharacterSoundController> m_soundController;
    /// The character whose events are followed, so that they can be dropped even after the view is rebound.
    std::weak_ptr<Character> m_subscribed;
    /// The smoothed offset of a raider's slot, and the speed at which it moves.
    engine::Vec3 m_currentOffset{};
    engine::Vec3 m_offsetVelocity{};
};

} // namespace vusk::game
