#pragma once

#include "base/Tracked.h"
#include "game/app/managers/IInitialised.h"
#include "game/profile/IProfileDelegate.h"

namespace vusk::game {

class CurrencyGenerator;

/// Counts the rooms bought since a tutorial last set the count to 0, so that a tutorial can ask for a few more
/// purchases whatever the player owned before. The count lasts across restarts.
class TutorialStats final : public Tracked, public IInitialised, public IProfileDelegate {
public:
    void Initialise() override;
    void Shutdown() override;

    std::string Id() const override { return "TutorialStats"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override {}

    int UpgradesSinceLastStep() const { return m_upgradesSinceLastStep; }
    void ResetCount();

private:
    void OnGeneratorPurchased(CurrencyGenerator& generator, int count);

    int m_upgradesSinceLastStep = 0;
};

} // namespace vusk::game
