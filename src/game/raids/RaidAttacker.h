#pragma once

#include "game/collectables/characters/Character.h"
#include "game/raids/RaidCharacter.h"
#include "game/raids/Raider.h"

#include <memory>

namespace vusk::engine {
class Image;
}

namespace vusk::game {

class CharacterAnimator;
class RaiderUI;

/// Shows a raider: its hero's figure walking the floor it is on, swinging, flinching, reeling, falling and cheering
/// as the raider does. The raid view manager makes one for each raider of the raid in progress and hangs it under
/// the attacker anchor of the raider's floor, with its health over its head once it is hurt; a raider in a location
/// that is not shown keeps its view, hidden and without a figure.
///
/// The raider's blows land on its figure's clip event and its attack ends when the figure leaves its attack state.
/// Without a figure to play them, the view raises both itself the moment the attack begins, so a fight runs the
/// same with nothing drawn. It holds its raider strongly for display only and owns the figure it made.
class RaidAttacker final : public RaidCharacter {
public:
    /// How long a shown attack may wait for its figure before the view ends it, in seconds; a figure whose clip has
    /// no blow event must not hold the raid up for ever.
    static constexpr double ATTACK_TIMEOUT = 3.0;
    /// The size of a hero's figure on the floor.
    static constexpr float FIGURE_SCALE = 0.7f;

    static void Describe(engine::Type<RaidAttacker>& /*type*/) {}

    void Initialise(std::shared_ptr<Character> attacker);
    Character* Attacker() const { return m_attacker.get(); }
    Raider* ShownRaider() const { return m_raider; }
    IAnimatedUnit* Unit() const override { return m_attacker.get(); }

    /// The figure now drawn, or null while hidden.
    engine::Node* Figure() const { return m_figure.Get(); }
    /// Puts the view where its raider is: under `anchor` with a figure, or hidden with none for a null anchor.
    void Place(engine::Node* anchor);
    /// Follows the raider's state for one frame of `deltaTime` seconds.
    void Follow(double deltaTime);
    /// The display over the hero's head; null without a dungeon to lend one.
    RaiderUI* UI() const { return m_ui.Get(); }
    /// Shows the health bar while the hero is hurt but standing, when the caller means it to be seen.
    void SetHealthShowStatus(bool hasIntentToShow);
    /// Lets go of the figure and the raider's events.
    void Release();

    /// In its raider's location, until the raider has got through, won or fallen.
    bool ShouldShow(int environmentIndex) const override;
    /// Long-ranged heroes draw over ranged ones, and ranged over melee, where they stand at one depth.
    void SetSortingOffset() override;

private:
    void OnDestroy() override { Release(); }
    void MakeFigure();
    void ClearFigure();
    void ShowState(Raider::State state);
    void ShowHealth();
    void OnHurt(const DamageInfo& damage) override;
    void ShowNumbers(engine::Node& figure, const DamageInfo& damage);

    std::shared_ptr<Character> m_attacker;
    Raider* m_raider = nullptr;
    engine::Ref<engine::Node> m_figure;
    engine::Ref<CharacterAnimator> m_animator;
    /// The display over the hero's head, lent by the raider display manager for as long as the view is bound.
    engine::Ref<RaiderUI> m_ui;
    Raider::State m_shownState = Raider::State::None;
    bool m_wasAttacking = false;
    bool m_frozen = false;
    double m_attackTime = 0;
};

} // namespace vusk::game
