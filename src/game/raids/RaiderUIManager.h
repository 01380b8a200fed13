#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/app/PrefabPool.h"
#include "game/app/managers/IInitialised.h"

#include <vector>

namespace vusk::engine {
class Animator;
class Image;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class IFloor;
class RaidCharacter;
class RaidTrap;
class RoomUI;

/// A health bar: green while the fighter has a quarter of its health or more, red below.
class RaiderHealthUI final : public engine::Component {
public:
    static void Describe(engine::Type<RaiderHealthUI>& type);

    static constexpr float LOW_HEALTH = 0.25f;

    void Show() { GetNode().SetActive(true); }
    void Hide() { GetNode().SetActive(false); }
    /// The share of its health that the fighter has left, 0 to 1.
    void SetValue(float ratio);
    void Reset() { SetValue(1); }

private:
    engine::Ref<engine::Image> m_green;
    engine::Ref<engine::Node> m_greenContainer;
    engine::Ref<engine::Image> m_red;
    engine::Ref<engine::Node> m_redContainer;
    /// Optional: the share in figures, for a bar that spells it out.
    engine::Ref<Vorlan::SmartText> m_valueText;
};

/// The display over one raider or defender: its health bar, placed over the fighter's view on the floor the fighter
/// is on. It is lent by the raider display manager and keeps the bar it was first given.
class RaiderUI final : public engine::Component {
public:
    static void Describe(engine::Type<RaiderUI>& type);

    RaiderHealthUI* Health() const { return m_health.Get(); }
    RaidCharacter* Target() const { return m_target.Get(); }
    bool IsInitialised() const { return m_initialised; }

    /// Makes the health bar once, from the template of the pool it came from.
    void Initialise(const RaiderHealthUI& healthTemplate);
    void SetTarget(RaidCharacter* view);
    /// Full health.
    void ResetElements();
    /// Moves onto the floor of the fighter's room, over the fighter.
    void TrackTarget();

private:
    engine::Ref<RaiderHealthUI> m_health;
    engine::Ref<RaidCharacter> m_target;
    bool m_initialised = false;
    IFloor* m_floor = nullptr;
    /// How far over the view's origin the display sits, in world units.
    float m_verticalOffset = 70;
};

class RaiderUIPool final : public PrefabPool<RaiderUI> {};

/// The charges of a trap in a raid: the count and, while a charge is on its way, how far it has come, over the trap;
/// greyed while heroes stand in its room. A tap on it raises OnPressed.
class TrapHealthUI final : public engine::Component {
public:
    VUSK_NESTED_ENUM(State, Normal = 0, Disabled = 1, Hidden = 2);

    static void Describe(engine::Type<TrapHealthUI>& type);

    void SetCharges(int current, int max);
    /// The part of the next charge's wait still ahead, 0 to 1.
    void SetRechargeCooldown(float value);
    void SetState(State state);
    State CurrentState() const { return m_state; }
    int Charges() const { return m_charges; }
    /// The tap handler of the display's button.
    void Press() { OnPressed.Raise(); }

    Event<> OnPressed;

private:
    void Redraw();

    engine::Ref<engine::Node> m_normalContainer;
    engine::Ref<engine::Image> m_bar;
    engine::Ref<Vorlan::SmartText> m_normalText;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::Node> m_disabledContainer;
    engine::Ref<Vorlan::SmartText> m_disabledText;
    State m_state = State::Normal;
    int m_charges = -1;
    int m_maxCharges = -1;
    float m_recharge = -1;
};

/// The display over a trap in a raid: a small world canvas that carries its charge display, lent from a pool and
/// placed once over the trap's view on its floor.
class TrapUI final : public engine::Component {
public:
    static void Describe(engine::Type<TrapUI>& type);

    TrapHealthUI* Health() const { return m_health.Get(); }
    RaidTrap* Target() const { return m_target.Get(); }
    bool IsInitialised() const { return m_initialised; }
    /// Makes the charge display once, from the template of the pool it came from.
    void Initialise(const TrapHealthUI& healthTemplate);
    void SetTarget(RaidTrap* view);
    void ResetElements();
    void TrackTarget();
    /// The player tapped the display: the room's charge panel opens or closes.
    void OnHealthPressed();

private:
    engine::Ref<TrapHealthUI> m_health;
    engine::Ref<RaidTrap> m_target;
    bool m_initialised = false;
    IFloor* m_floor = nullptr;
    engine::Ref<RoomUI> m_room;
};

class TrapUIPool final : public PrefabPool<TrapUI> {};

/// Lends the displays over the fighters of a raid from pools, one for raiders and one for defenders, and keeps the
/// raiders' displays over their heroes each frame, drawn nearest last. The dungeon view initialises it; the raid
/// views borrow a display when they are bound and give it back when they go.
class RaiderUIManager final : public engine::Component, public IInitialised {
public:
    static void Describe(engine::Type<RaiderUIManager>& type);

    void Initialise() override;
    void Shutdown() override {}
    bool IsInitialised() const { return m_initialised; }

    /// A display for a raider's or a defender's view; null for any other kind.
    RaiderUI* AttachUI(RaidCharacter& raidCharacter);
    void DetachUI(RaiderUI* ui, RaidCharacter& raidCharacter);
    /// A charge display for a trap's view; null before the manager is initialised.
    TrapUI* AttachUI(RaidTrap& raidTrap);
    void DetachUI(TrapUI* ui, RaidTrap& raidTrap);

    /// The raiders' displays, in the order they are drawn (the first is drawn over the others).
    const std::vector<engine::Ref<RaiderUI>>& TrackedDisplays() const { return m_tracked; }
    /// What each frame does once the manager is initialised: follow, then sort.
    void TrackAll();

private:
    void OnLateUpdate() override;

    engine::Ref<RaiderUI> m_characterTemplate;
    engine::Ref<RaiderHealthUI> m_attackerHealthTemplate;
    engine::Ref<RaiderHealthUI> m_defenderHealthTemplate;
    engine::Ref<TrapUI> m_trapTemplate;
    engine::Ref<TrapHealthUI> m_trapHealthTemplate;
    engine::Ref<RaiderUIPool> m_raiderPool;
    engine::Ref<RaiderUIPool> m_defenderPool;
    engine::Ref<TrapUIPool> m_trapPool;
    std::vector<engine::Ref<RaiderUI>> m_tracked;
    bool m_initialised = false;
};

} // namespace vusk::game
