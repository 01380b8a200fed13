#pragma once

#include "game/app/data/Database.h"
#include "game/audio/SFXAudioKey.h"

namespace vusk::game {

/// What a trap looks and sounds like, and where in its room it reaches: a row of the trap visual table.
///
/// Zones and bands are in rooms, measured from the trap's own position in its room, and open at their near end: a
/// raider at exactly `TrapTriggerMin` is not yet inside.
class TrapVisualDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<TrapVisualDefinition>& type);
    /// A row that only speaks, for views and sounds that need no more.
    static TrapVisualDefinition Voiced(SFXAudioKey attackSound, SFXAudioKey pokeSound) {
        TrapVisualDefinition row;
        row.m_attackSound = attackSound;
        row.m_pokeSound = pokeSound;
        return row;
    }

    std::string ID() const override { return m_id; }
    /// The template of the trap's animated figure, for its room and for the info panel.
    const std::string& Template() const { return m_template; }
    /// The sprite names of its portraits: square for cards, round for the room's status.
    const std::string& PortraitSprite() const { return m_portraitSprite; }
    const std::string& CircularPortraitSprite() const { return m_circularPortraitSprite; }

    float TrapZoneMin() const { return m_trapZoneMin; }
    float TrapZoneMax() const { return m_trapZoneMax; }
    void SetTrapZoneMin(float value) { m_trapZoneMin = value; }
    void SetTrapZoneMax(float value) { m_trapZoneMax = value; }
    float TrapTriggerMin() const { return m_trapTriggerMin; }
    float TrapTriggerMax() const { return m_trapTriggerMax; }
    void SetTrapTriggerMin(float value) { m_trapTriggerMin = value; }
    void SetTrapTriggerMax(float value) { m_trapTriggerMax = value; }

    SFXAudioKey AttackSound() const { return m_attackSound; }
    SFXAudioKey PokeSound() const { return m_pokeSound; }

private:
    std::string m_id;
    std::string m_template;
    std::string m_portraitSprite;
    std::string m_circularPortraitSprite;
    float m_trapZoneMin = 0;
    float m_trapZoneMax = 0;
    float m_trapTriggerMin = 0;
    float m_trapTriggerMax = 0;
    SFXAudioKey m_attackSound = SFXAudioKey::None;
    SFXAudioKey m_pokeSound = SFXAudioKey::None;
};

/// The trap visual table.
class TrapVisualDatabase final : public SerializableDatabase<TrapVisualDefinition> {
public:
    /// The first row of that identifier, or null.
    Row FindVisualDefinition(std::string_view id) const;
    static bool MatchID(const TrapVisualDefinition& definition, std::string_view id) { return definition.ID() == id; }
};

} // namespace vusk::game
