#pragma once

#include "base/Enum.h"
#include "base/Event.h"
#include "game/profile/IProfileDelegate.h"

namespace vusk::game {

/// The dungeon's small shared choices: how many room levels one tap on a buy button purchases. It is stored under
/// "vusk:envc", and the environment manager saves and loads it with its own state; a change of stage queues it.
class EnvironmentContext final : public Tracked, public IProfileDelegate {
public:
    /// One, ten or fifty levels a tap, or as many as the gold covers.
    VUSK_NESTED_ENUM(MultiBuyStages, X1, X10, X50, Max);

    MultiBuyStages MultiBuyStage() const { return m_multiBuyStage; }
    /// The levels a tap buys; 1 at Max, where the buyer counts for itself.
    int MultiBuyValue() const { return m_multiBuyValue; }

    void SetMultiBuyStage(MultiBuyStages stage) { SetMultiBuyStageInternal(stage, false); }
    /// X1, X10, X50, Max, and round again.
    void ToggleMultiBuyStage();
    /// A loaded stage is announced even when it has not changed, and is not saved again.
    void SetMultiBuyStageInternal(MultiBuyStages stage, bool isLoadedValue);

    /// Follows the prestige: back to X1, unless the player chose MAX.
    void Initialise();
    void Shutdown();
    void OnPrestige();

    std::string Id() const override { return "EnvironmentContext"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;

    Event<> OnMultiBuyValueChanged;

private:
    // TODO(dungeon): skip X10 and X50 while the game area Multibuy is locked.
    MultiBuyStages m_multiBuyStage = MultiBuyStages::X1;
    int m_multiBuyValue = 1;
};

} // namespace vusk::game
