#pragma once

#include "engine/scene/Component.h"
#include "game/pvp/picker/PickerWidgets.h"

#include <memory>

namespace vusk::engine {
class Animator;
class Image;
} // namespace vusk::engine

namespace vusk::game {

class SpellCardDefinition;

/// A send button of the attack screen: the picture of a raider or card still to send, its send cooldown counted
/// down in words and as a filling ring, and a pulse while it may be sent. The attack screen decides what a tap does.
template <class T>
class PVPClickablePortrait : public engine::Component {
public:
    float SendCooldownRemainingSeconds() const { return m_sendCooldownRemainingSeconds; }
    bool HasBeenTriggered() const { return m_triggered; }
    const std::shared_ptr<T>& Item() const { return m_character; }

    virtual void SetItem(std::shared_ptr<T> item) = 0;
    /// The item was sent or cast: its picture leaves the row.
    virtual void OnTriggered();
    virtual void OnClicked() = 0;

    /// Starts the full cooldown, unless the item was used.
    void EnterCooldown();
    void UpdateTimer(double deltaTime);

protected:
    virtual engine::Node* SlotNode() const = 0;
    void SetCTA(bool on) const;
    void PlayDefaultTouch() const;

    engine::Ref<engine::Animator> m_animator;
    engine::Ref<Vorlan::SmartText> m_timeText;
    engine::Ref<engine::Image> m_cooldownFill;
    float m_sendCooldownRemainingSeconds = 0;
    float m_cooldownTotalSeconds = 0;
    std::shared_ptr<T> m_character;
    bool m_triggered = false;
};

/// A raider still to send.
class PVPMonsterPortrait final : public PVPClickablePortrait<Character> {
public:
    static void Describe(engine::Type<PVPMonsterPortrait>& type);

    void SetItem(std::shared_ptr<Character> item) override;
    void OnClicked() override { Clicked.Raise(this); }
    RaiderPickerSlot* SlotComponent() const { return m_slotComponent.Get(); }

    Event<PVPMonsterPortrait*> Clicked;

private:
    engine::Node* SlotNode() const override;

    engine::Ref<RaiderPickerSlot> m_slotComponent;
};

/// A spell card still to cast.
class PVPSpellCardPortrait final : public PVPClickablePortrait<SpellCard> {
public:
    static void Describe(engine::Type<PVPSpellCardPortrait>& type);

    void SetItem(std::shared_ptr<SpellCard> item) override;
    void OnClicked() override { Clicked.Raise(this); }
    SpellCardPickerSlot* SlotComponent() const { return m_slotComponent.Get(); }

    Event<PVPSpellCardPortrait*> Clicked;

private:
    engine::Node* SlotNode() const override;

    engine::Ref<SpellCardPickerSlot> m_slotComponent;
};

/// What a spell card looks like when it is cast in an attack. Casting it shows the look and casts the card's spell;
/// the look's animation hides it again.
class SpellCardEffect final : public engine::Component {
public:
    static void Describe(engine::Type<SpellCardEffect>& type);

    void Initialize(std::shared_ptr<SpellCard> spellCard);
    void TriggerEffect();
    void SpellEffectFinished();
    /// A hook of the animation, which needs nothing.
    void TriggerSpellDamage() {}
    const SpellCardDefinition* Definition() const;
    const std::shared_ptr<SpellCard>& Card() const { return m_spellCard; }

private:
    void OnEnable() override;

    engine::Ref<engine::Node> m_effects;
    std::shared_ptr<SpellCard> m_spellCard;
};

} // namespace vusk::game
