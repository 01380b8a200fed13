#pragma once

#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/economy/stars/StarWallet.h"
#include "game/profile/IProfileDelegate.h"

namespace vusk::game {

/// Owns the star wallet that attacks, defences and the energy bonus pay into, and stores what it adds to the
/// raid-key wallet. It carries stars kept by older saves over into raid keys, once.
class StarManager final : public engine::Component, public IInitialised, public IProfileDelegate {
public:
    /// Exists from Initialise on.
    StarWallet& AttackStarWallet() const { return *m_attackStarWallet; }

    void Initialise() override;
    void Shutdown() override {}
    std::string Id() const override { return "StarManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override {}

    void QueueSave();

private:
    std::unique_ptr<StarWallet> m_attackStarWallet;
};

} // namespace vusk::game
