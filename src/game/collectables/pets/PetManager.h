#pragma once

#include <string_view>

namespace vusk::game {

/// Owns the pets that follow the player's monsters.
// TODO(collectables): there are no pets yet, so unlocking one keeps nothing.
class PetManager final {
public:
    /// The pets' owner, or null while there is none.
    static PetManager* Get() { return nullptr; }

    /// Stores the pet as unlocked, once, and refreshes the offers and pets that show it.
    void UnlockPet(std::string_view /*petId*/) {}
};

} // namespace vusk::game
