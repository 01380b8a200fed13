#pragma once

#include "base/Enum.h"
#include "base/Event.h"

namespace vusk::game {

/// The dungeon's small shared choices: how many room levels one tap on a buy button purchases.
class EnvironmentContext {
public:
    /// One, ten or fifty levels a tap, or as many as the gold covers.
    VUSK_NESTED_ENUM(MultiBuyStages, X1, X10, X50, Max);

    MultiBuyStages MultiBuyStage() const { return m_multiBuyStage; }
    /// The levels a tap buys; 1 at Max, where the buyer counts for itself.
    int MultiBuyValue() const { return m_multiBuyValue; }

    void SetMultiBuyStage(MultiBuyStages stage) { SetMultiBuyStageInternal(stage, false); }
    /// X1, X10, X50, Max, and round again.
    void ToggleMultiBuyStage();
    void SetMultiBuyStageInternal(MultiBuyStages stage, bool isLoadedValue);

    Event<> OnMultiBuyValueChanged;

private:
    // TODO(dungeon): store the stage under "vusk:envc", and skip X10 and X50 while the game area Multibuy is locked.
    MultiBuyStages m_multiBuyStage = MultiBuyStages::X1;
    int m_multiBuyValue = 1;
};

} // namespace vusk::game
