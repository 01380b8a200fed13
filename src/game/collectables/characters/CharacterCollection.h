#pragma once

#include "base/StringMap.h"
#include "base/WalkCopy.h"
#include "game/collectables/ICollectableManager.h"
#include "game/collectables/characters/CharacterTables.h"
#include "game/collectables/characters/Defender.h"

#include <memory>
#include <vector>

namespace vusk::game {

/// The defenders that one defence set-up draws on. The own collection shares the character manager's defenders; the
/// remote one makes its own from an opponent's monster records and owns them (`shared_ptr`) until it is cleared.
/// A remote defender is never saved.
class CharacterCollection final : public ICollectableManager {
public:
    /// One of an opponent's monsters as the game server tells it.
    struct MonsterRecord {
        std::string id;
        int location = -1;
        int room = -1;
        int level = 1;
    };

    CharacterCollection(std::shared_ptr<const CharacterTables> tables, bool ownDungeon);

    bool IsOwnDungeon() const { return m_ownDungeon; }
    const std::vector<std::shared_ptr<Defender>>& Defenders() const { return m_defenders; }
    bool Contains(std::string_view id) const { return m_defenderLookup.contains(id); }
    /// Null, with an error, for an identifier that names no defender of the collection.
    std::shared_ptr<Defender> GetDefenderByStringId(std::string_view id) const;
    /// Null, quietly, for an identifier that names no defender. One lookup and no share of the defender, for callers
    /// that ask for every placed defender each frame.
    Defender* FindDefender(std::string_view id) const;

    std::vector<std::shared_ptr<ICollectable>> Collectables() const override;
    std::shared_ptr<ICollectable> GetCollectableById(std::string_view id) const override;

    /// The own collection: the manager's defenders, shared.
    void UseOwnDefenders(const std::vector<std::shared_ptr<Defender>>& defenders);
    /// The defender of that identifier, made from its row when the collection has none yet; null without a row.
    std::shared_ptr<Defender> AddDefender(std::string_view id);
    /// Ends the effects of every defender and forgets them.
    void Clear();
    /// The opponent's monsters, each at its stored level and at the full health of that level. False, with the
    /// monsters taken so far kept, at a record whose row is unknown or, for a dungeon defended in one location
    /// (`defendedLocation` not -1), at a monster that stands elsewhere.
    bool LoadRemoteDungeon(const std::vector<MonsterRecord>& monsters, int defendedLocation);
    void ClearOngoingEffect(std::uint64_t effectId);
    /// The frame step of the placed defenders; an opponent's also advance their own clocks, which the manager does
    /// for the player's.
    void UpdateTime(double deltaTime);

private:
    std::shared_ptr<const CharacterTables> m_tables;
    bool m_ownDungeon;
    std::vector<std::shared_ptr<Defender>> m_defenders;
    StringMap<std::shared_ptr<Defender>> m_defenderLookup;
    WalkCopy<std::shared_ptr<Defender>> m_walk;
};

} // namespace vusk::game
