#pragma once

#include "engine/content/Type.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace vusk::game {

class LeaderboardEventManagerBase;
class PVPHubPopupNew;
class TopEmployeeResult;

/// Shows the results of a finished tournament, or of the special event in the event hub, over the hub that holds
/// it, one at a time: the results popup, then the claim of the tier's prize through the manager that owns the result.
class PVPResultsDisplayer final : public engine::Component {
public:
    static void Describe(engine::Type<PVPResultsDisplayer>& /*type*/) {}

    void Initialise(PVPHubPopupNew& hub);
    /// A result that is ready and not yet shown waits.
    bool HasResultsToDisplay() const;
    void DisplayResults();
    bool IsDisplaying() const { return m_displaying; }

private:
    LeaderboardEventManagerBase* Manager() const;
    engine::Routine DisplayEventResults();

    engine::Ref<PVPHubPopupNew> m_hub;
    bool m_displaying = false;
};

} // namespace vusk::game
