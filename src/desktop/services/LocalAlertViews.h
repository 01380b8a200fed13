#pragma once

#include "platform/IAlertView.h"

namespace vusk::desktop {

/// Stands in for the device's own dialogs with one drawn in the game's window (game::AlertWindow). A dialog shown
/// always stays up when its button is pressed; the others close. Each press is heard at the start of the next frame.
class LocalAlertViews final : public platform::IAlertViews {
public:
    std::unique_ptr<platform::IAlertViewPlatform> Create() override;
};

} // namespace vusk::desktop
