#pragma once

#include "game/raids/PvPRaidSetup.h"
#include "game/raids/Raid.h"

#include <memory>
#include <vector>

namespace vusk::game {

class Character;
class SpellCard;

/// The player's own attack on another dungeon, or on an event's: a raid with a time limit, whose raiders the player
/// sends in one by one and helps with spell cards. An event raid skips the empty rooms.
class PVPRaid final : public Raid {
public:
    bool PlayerIsAttacker() const override { return m_playerIsAttacker; }
    bool IsPvP() const override { return true; }
    bool IsPvE() const override { return m_isPvE; }
    void Update(double deltaTime) override;
    /// While it runs, only raiders past the last room win it; once it is complete, getting past half the rooms
    /// wins too, unless the player gave up.
    bool IsVictorious() const override;
    void CleanUp() override;

    void Begin(const std::vector<std::shared_ptr<Character>>& raiders,
               std::vector<std::shared_ptr<SpellCard>> spellCards, std::shared_ptr<RaidingParty> raidingParty,
               std::shared_ptr<PvPRaidSetup> environment);
    /// Two seconds left.
    void SkipTimer() { m_timeRemaining = 2; }
    bool DoSkipEmptyRooms() const { return m_isPvE; }

    int MaxRooms() const { return m_maxRooms; }
    void SetMaxRooms(int rooms) { m_maxRooms = rooms; }
    const std::shared_ptr<PvPRaidSetup>& RaidSetup() const { return m_raidSetup; }
    float TimeRemaining() const { return m_timeRemaining; }
    const std::vector<std::shared_ptr<SpellCard>>& SpellCards() const { return m_spellCards; }

private:
    int m_maxRooms = 0;
    std::shared_ptr<PvPRaidSetup> m_raidSetup;
    bool m_playerIsAttacker = false;
    bool m_hasTimeLimit = false;
    float m_timeRemaining = 0;
    std::vector<std::shared_ptr<SpellCard>> m_spellCards;
    bool m_emptyRoomsSkipped = false;
    bool m_isPvE = false;
};

} // namespace vusk::game
