#pragma once

#include "game/ui/Popup.h"

namespace vusk::game {

/// Tells the player that something wants more raid keys than the wallet holds. It changes nothing; it is opened by its
/// type, `PopupType::NotEnoughRaidKeys`, and its button leads to the raids hub, where keys are sold. The event's own
/// shortfall builds on it, with its sound and its way to the keys.
class NotEnoughRaidKeysPopup : public Popup {
public:
    static void Describe(engine::Type<NotEnoughRaidKeysPopup>& type);

    /// The way on to the raids hub, at its keys.
    virtual void Store();

private:
    void OnPopupLoaded() override;
};

} // namespace vusk::game
