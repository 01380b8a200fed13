#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// Fills the rows of a recycling list. A list holds far fewer rows than elements, so a row is filled again whenever it
/// moves to another element.
class ScrollRectContentPopulator : public engine::Component {
public:
    /// Makes `child` show element `index`. An index at or beyond the populator's own count of elements comes when the
    /// list has fewer elements than rows: leave such a row alone, as the list has moved it out of sight.
    virtual void PopulateChild(engine::Node& child, int index) = 0;
};

} // namespace vusk::game
