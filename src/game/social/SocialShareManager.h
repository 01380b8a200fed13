#pragma once

#include "engine/render/Bitmap.h"

#include <string>

namespace vusk::game {

/// The game's door to the device's share sheet: a share card's picture goes with its message and the game's link.
struct SocialShareManager {
    /// The provider and the subject do not change what is sent: every share goes to the share sheet.
    static void DoShare(const engine::Bitmap& texture, const std::string& provider, const std::string& subject,
                        const std::string& message);
};

} // namespace vusk::game
