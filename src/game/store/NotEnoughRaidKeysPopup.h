#pragma once

#include "game/ui/Popup.h"

namespace vusk::game {

/// Tells the player that something wants more raid keys than the wallet holds. It changes nothing; it is opened by its
/// type, `PopupType::NotEnoughRaidKeys`, and its button leads to the raids hub, where keys are sold.
class NotEnoughRaidKeysPopup final : public Popup {
public:
    static void Describe(engine::Type<NotEnoughRaidKeysPopup>& type);

    /// The way on to the raids hub, at its keys.
    void Store();

private:
    void OnPopupLoaded() override;
};

} // namespace vusk::game
