#pragma once

#include "game/spells/SpellTypes.h"
#include "game/spells/visuals/SpellVisual.h"

#include <string>

namespace vusk::game {

/// A look that plays once: its trigger starts the clip, and the clip's end (or the kill) takes it away.
class SimpleSpellVisual : public SpellVisual {
public:
    static void Describe(engine::Type<SimpleSpellVisual>& type);

protected:
    void StartEffect() override { FireTrigger(m_animatorTrigger); }
    void StopEffect() override {}

    std::string m_animatorTrigger;
};

/// A look that loops for as long as its flag is set, such as the stars over a stunned head. It ends itself when its
/// unit dies, and sets its flag again whenever its location comes back on screen.
class LoopingSpellVisual : public SimpleSpellVisual {
public:
    void Step(float deltaTime) override;

protected:
    void OnStart() override;
    void StartEffect() override;
    void StopEffect() override;

private:
    int m_currentEnvironmentIndex = -1;
};

/// A look with a way in and a way out around its loop, such as a shield that pops up and bursts. It ends itself
/// when its unit dies.
class InOutLoopingSpellVisual : public SpellVisual {
public:
    static void Describe(engine::Type<InOutLoopingSpellVisual>& type);

    void Step(float deltaTime) override;

protected:
    void StartEffect() override { FireTrigger(m_inAnimatorTrigger); }
    void StopEffect() override { FireTrigger(m_outAnimatorTrigger); }

    std::string m_inAnimatorTrigger;
    std::string m_outAnimatorTrigger;
};

/// An in-and-out look that also answers the blows its unit takes, of one kind or of any kind (`None`).
class DamageTriggerLoopingSpellVisual : public InOutLoopingSpellVisual {
public:
    static void Describe(engine::Type<DamageTriggerLoopingSpellVisual>& type);

protected:
    void OnDamageReceived(const DamageInfo& damageInfo) override;

private:
    std::string m_damageReceivedTrigger;
    DamageType m_damageType = DamageType::None;
};

} // namespace vusk::game
