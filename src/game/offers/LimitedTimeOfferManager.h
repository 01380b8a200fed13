#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace vusk::game {

/// Runs the offers that last for a while, and shows the popups of those that have come in.
class LimitedTimeOfferManager final : public engine::Component {
public:
    // TODO(offers): no offer ever comes in.
    /// An offer's popup waits to be shown.
    bool OfferPopupQueued() const { return false; }
    /// Shows the waiting popups one after another; `origin` says for tracking what led to them.
    engine::Routine DisplayQueuedPopups(std::string /*origin*/) { co_return; }
};

} // namespace vusk::game
