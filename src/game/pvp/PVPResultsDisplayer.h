#pragma once

#include "engine/content/Type.h"
#include "engine/scene/Component.h"

namespace vusk::game {

class PvPHubPopup;

/// Shows the results of a finished tournament over the hub that holds it.
class PVPResultsDisplayer final : public engine::Component {
public:
    static void Describe(engine::Type<PVPResultsDisplayer>& /*type*/) {}

    // TODO(pvp): the tournament results screens; until they exist no results ever wait.
    void Initialise(PvPHubPopup& /*hub*/) {}
    bool HasResultsToDisplay() const { return false; }
    void DisplayResults() {}
};

} // namespace vusk::game
