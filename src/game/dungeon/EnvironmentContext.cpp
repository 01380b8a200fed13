#include "game/dungeon/EnvironmentContext.h"

namespace vusk::game {

void EnvironmentContext::ToggleMultiBuyStage() {
    const int next = static_cast<int>(m_multiBuyStage) + 1;
    SetMultiBuyStageInternal(
        next > static_cast<int>(MultiBuyStages::Max) ? MultiBuyStages::X1 : static_cast<MultiBuyStages>(next), false);
}

void EnvironmentContext::SetMultiBuyStageInternal(MultiBuyStages stage, bool isLoadedValue) {
    if (stage == m_multiBuyStage && !isLoadedValue) {
        return;
    }
    m_multiBuyStage = stage;
    switch (stage) {
    case MultiBuyStages::X1:
    case MultiBuyStages::Max: m_multiBuyValue = 1; break;
    case MultiBuyStages::X10: m_multiBuyValue = 10; break;
    case MultiBuyStages::X50: m_multiBuyValue = 50; break;
    }
    OnMultiBuyValueChanged.Raise();
}

} // namespace vusk::game
