#pragma once

#include "base/Event.h"
#include "game/collectables/characters/Character.h"

#include <memory>

namespace vusk::game {

class RaidingParty;

/// One attacking hero in a raid: a unit on the attacking side that walks a location room by room, takes an attack
/// slot at each live defender it meets and fights it. Audits and attack raids use the same class; only its team
/// differs.
///
/// Its raiding party owns it (`shared_ptr`); it knows its party only weakly, because an ended effect may keep it a
/// frame longer than the party.
// TODO(raids): walking, attack slots, fighting, knock-back, victory and the end of the location.
class Raider : public Character {
public:
    Raider(Construction construction, std::shared_ptr<const CharacterTables> tables,
           std::shared_ptr<const CharacterDefinition> definition, int level, Teams team,
           std::weak_ptr<RaidingParty> party)
        : Character(construction, std::move(tables), std::move(definition), level),
          m_team(team),
          m_party(std::move(party)) {}

    Teams Team() const override { return m_team; }
    /// The player's heroes in an attack raid cast for the player; the computer's heroes cast by themselves.
    bool ShouldAutoCastCastableSpells() const override { return m_team == Teams::Enemy; }
    void OnSpellCast(ISpell& /*spell*/) override {}
    std::shared_ptr<RaidingParty> Party() const { return m_party.lock(); }

    Event<> OnSpawn;
    Event<> OnStateChanged;
    Event<> OnStateUpdated;

protected:
    void DealDamage() override {}

private:
    Teams m_team;
    std::weak_ptr<RaidingParty> m_party;
};

} // namespace vusk::game
