#pragma once

#include "game/collectables/ICollectable.h"
#include "game/collectables/characters/Character.h"
#include "game/collectables/characters/CharacterUnlockDefinition.h"

namespace vusk::game {

/// A monster that the player owns, levels with duplicates and places in a room to defend it. Between raids a dead one
/// counts down to its revival, which gems can skip.
///
/// The character manager owns every defender for the whole run; set-ups, screens and raids keep weak links. Its place
/// lives in the active defence set-up, not here: it asks the set-up and caches the answer.
class Defender : public Character, public ICollectable {
public:
    Defender(Construction construction, std::shared_ptr<const CharacterTables> tables,
             std::shared_ptr<const CharacterDefinition> definition, int level);
    /// A monster known only by its identifier, in a location: for views that need no more.
    Defender(std::string id, int environmentIndex) : Character(std::move(id), environmentIndex) {}

    std::string Id() const override { return Character::Id(); }
    int Level() const override { return Character::Level(); }
    void SetLevel(int level) override { Character::SetLevel(level); }
    bool IsLevelMaxed() const override { return Character::IsLevelMaxed(); }
    game::Rarity Rarity() const override;

    bool IsUnlocked() const override { return m_lockState == LockState::Unlocked || IsOwned(); }
    bool IsOwned() const override { return m_lockState == LockState::Owned; }
    bool IsNew() const override { return m_isNew; }
    bool HasSeenInCollection() const override { return m_hasSeenInCollection; }
    bool IsLimitedEdition() const override;
    int FirstTimeWeight() const override;
    int Weight() const override;
    LockState GetLockState() const { return m_lockState; }

    Teams Team() const override { return m_team; }
    /// The opponent's monsters belong to the enemy while the player attacks their dungeon.
    void SetTeam(Teams team) { m_team = team; }
    bool ShouldAutoCastCastableSpells() const override { return m_team == Teams::Enemy; }
    void OnSpellCast(ISpell& /*spell*/) override {}

    // TODO(collectables): levelling with duplicates, revival, saving and the place in a set-up.

    // Its place in the set-up in force, and its revival. Until set-ups exist no defender stands anywhere.
    /// Whether it has a room in the set-up in force.
    virtual bool ShouldBeShownAsAssigned() const { return false; }
    virtual int GetActiveEnvironmentIndex() const { return -1; }
    virtual int GetActiveRoomIndex() const { return -1; }
    /// Whole seconds until it revives by itself, at least 0.
    virtual int DetermineTimeToRevive() const { return 0; }
    /// Gems to revive it now.
    virtual int DetermineCostToReviveNow() const { return 0; }

protected:
    void DealDamage() override {}

    LockState m_lockState = LockState::Locked;
    bool m_isNew = false;
    bool m_hasSeenInCollection = false;
    Teams m_team = Teams::Player;

private:
    /// Found on first use, and kept.
    const CharacterUnlockDefinition* UnlockRow() const;

    mutable std::shared_ptr<const CharacterUnlockDefinition> m_unlockRow;
    mutable bool m_unlockRowLooked = false;
};

} // namespace vusk::game
