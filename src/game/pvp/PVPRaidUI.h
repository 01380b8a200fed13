#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// The controls of an attack on another player's dungeon: spells, the party and the retreat.
class PVPRaidUI final : public engine::Component {
public:
    // TODO(pvp): the controls have nothing to show yet.
    void EnableUI() {}
    void DisableUI() {}
    // TODO(pvp): the score of the attack, once the controls show it.
    void UpdateScore() {}
    void SetScore(int /*score*/) {}
    // TODO(pvp): the frenzy display of a fallen defender that will rise again, once the controls show it.
    void StartFrenzy() {}
    void EndFrenzy() {}
};

} // namespace vusk::game
