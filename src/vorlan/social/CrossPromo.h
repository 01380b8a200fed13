#pragma once

#include "vorlan/core/Singleton.h"

namespace vusk::Vorlan {

/// Shows the maker's other games. Once added to a node it runs by itself.
// TODO(social): nothing is shown yet.
class CrossPromo final : public Singleton<CrossPromo> {
public:
    /// True while its view covers the game.
    static bool Shown() { return false; }
};

} // namespace vusk::Vorlan
