#pragma once

#include "game/ui/Popup.h"

namespace vusk::game {

/// Tells the player that a purchase wants more gold than the wallet holds. It changes nothing; it is opened by its
/// type, `PopupType::NotEnoughGold`, wherever gold falls short, and closes with its button or the back key.
class NotEnoughGoldPopup final : public Popup {
public:
    static void Describe(engine::Type<NotEnoughGoldPopup>& type);

    /// The way on to the store, at its gold.
    void Store();

private:
    void OnPopupLoaded() override;
};

} // namespace vusk::game
