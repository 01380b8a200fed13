#pragma once

#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/profile/IProfileDelegate.h"

#include <string>
#include <vector>

namespace vusk::game {

class CurrencyGenerator;
class DefenseSetup;
class Defender;
class Trap;

/// Remembers, apart from the set-up, where the player last placed each monster and each trap in their own dungeon as
/// audits raid it, and puts them back when their room is bought again after a prestige emptied it. It follows the
/// audit set-up's placement events, one record per unit, and stores them under "vusk:cam" and "vusk:cam_t".
///
/// Only the player's own dungeon counts: events of an opponent's units, or that arrive while another dungeon is on
/// screen (an attack, or the defence that other players meet), leave the records alone. A record whose unit or room
/// no longer exists stays and puts nothing back. A stored record that does not parse stops the load with an error.
class CharacterAssignmentManager final : public engine::Component, public IInitialised, public IProfileDelegate {
public:
    static constexpr std::string_view PROFILE_KEY = "vusk:cam";
    static constexpr std::string_view TRAPS_PROFILE_KEY = "vusk:cam_t";

    struct Assignment {
        std::string CharacterID;
        int AssignedLocation = -1;
        int AssignedRoom = -1;

        /// The compact JSON form: CharacterID, AssignedLocation, AssignedRoom.
        std::string ToJson() const;
        /// Throws std::runtime_error for text that is not such an object.
        static Assignment FromJson(std::string_view text);
    };

    ~CharacterAssignmentManager() override;

    void Initialise() override;
    void Shutdown() override;
    /// Follows that set-up's placements (the audit set-up), or none.
    void SetDefenseSetup(DefenseSetup* defenseSetup);
    void IgnoreEvents() { m_ignoringEvents = true; }
    void ResumeEvents() { m_ignoringEvents = false; }

    void OnDefenderAssigned(Defender* defender, int environmentIndex, int roomIndex);
    void OnTrapAssigned(Trap* trap, int environmentIndex, int roomIndex);
    /// A room bought for the first time since it was last empty gets its remembered units back.
    void OnGeneratorPurchased(CurrencyGenerator& generator, int increase);

    std::string Id() const override { return "CharacterAssignmentManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override {}

    const std::vector<Assignment>& Assignments() const { return m_assignments; }
    const std::vector<Assignment>& TrapAssignments() const { return m_trapAssignments; }

private:
    /// Records where a unit now stands, or forgets it; false when nothing changed.
    static bool Follow(std::vector<Assignment>& records, const std::string& id, bool assigned, int location, int room);
    void QueueSave();

    std::vector<Assignment> m_assignments;
    std::vector<Assignment> m_trapAssignments;
    bool m_ignoringEvents = false;
    DefenseSetup* m_defenseSetup = nullptr;
    bool m_listensToRooms = false;
};

} // namespace vusk::game
