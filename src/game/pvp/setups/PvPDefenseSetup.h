#pragma once

#include "game/collectables/setups/DefenseSetup.h"

namespace vusk::game {

/// A defence that stands in one location only: every location that goes through it is first mapped by
/// ValidateLocationIndex, which the two kinds below decide. Nothing stands outside the mapped location.
class PvPDefenseSetup : public DefenseSetup {
public:
    using DefenseSetup::AssignCharacter;
    using DefenseSetup::AssignTrap;
    using DefenseSetup::DefenseSetup;

    void AssignCharacter(Defender* defender, int locationIndex, int roomIndex) override;
    void AssignTrap(Trap* trap, int locationIndex, int roomIndex) override;
    bool FindAssignment(std::string_view id, const Grid& assignments, int& location, int& room) const override;
    std::string GetAssignedID(const Grid& assignments, int location, int room) const override;
    void SetAssignedID(Grid& assignments, int location, int room, std::string_view id) override;

    /// The location that stands for `location`; -1 stays -1.
    virtual int ValidateLocationIndex(int location) const { return location; }
};

} // namespace vusk::game
