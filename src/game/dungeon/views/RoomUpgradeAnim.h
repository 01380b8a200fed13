#pragma once

#include "engine/scene/Component.h"
#include "game/economy/generators/CurrencyGeneratorRarity.h"

namespace vusk::engine {
class Animator;
}

namespace vusk::game {

class CurrencyGenerator;

/// Plays "Upgrade" when a bought room reaches a new rarity and "2xSpeed" when it gains a star; "ForceState" and
/// "Rarity" put the animator straight into the room's present look. Does nothing while its animator is not running.
class RoomUpgradeAnim final : public engine::Component {
public:
    static void Describe(engine::Type<RoomUpgradeAnim>& type);

    void Initialise(CurrencyGenerator& generator);
    void ForceCurrentState();
    void CheckUpgrade();

private:
    void OnEnable() override;
    bool IsReady() const;

    engine::Ref<engine::Animator> m_animator;
    CurrencyGenerator* m_generator = nullptr;
    CurrencyGeneratorRarity m_roomRarity = CurrencyGeneratorRarity::Bronze;
    int m_lastStars = -1;
};

} // namespace vusk::game
