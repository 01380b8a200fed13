#pragma once

#include "base/Enum.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

#include <functional>

namespace vusk::game {

/// Stands between picking the party and the assault: the assault starts when the player dismisses it.
class PVEMatchmakingPopup final : public Popup {
public:
    static void Describe(engine::Type<PVEMatchmakingPopup>& type);

    void OkayButtonPressed() { Close(); }
    bool BackPressed() override;
};

/// Says that a revive wants more gems than the wallet holds, and tells whoever opened it what the player chose.
class EventNotEnoughGemsPopup final : public Popup {
public:
    VUSK_NESTED_ENUM(Decision, None = 0, Buy = 1, DontBuy = 2);

    static void Describe(engine::Type<EventNotEnoughGemsPopup>& type);

    void Close() override;
    /// On to the store, where gems are sold.
    void Store();

    std::function<void(Decision)> Reply;
};

/// Says that a run or another assault wants more raid keys than the wallet holds, and tells whoever opened it what
/// the player chose: to buy keys in the hub, or not.
class EventNotEnoughLotusPopup final : public Popup {
public:
    VUSK_NESTED_ENUM(Decision, None = 0, Buy = 1, DontBuy = 2);

    static void Describe(engine::Type<EventNotEnoughLotusPopup>& type);

    void Close() override;
    /// On to the hub's raid keys.
    void Store();

    std::function<void(Decision)> Reply;
};

/// Asks whether the run is to end now.
class EventEndEntryPopup final : public Popup {
public:
    static void Describe(engine::Type<EventEndEntryPopup>& type);

    void EndYes();
    void EndNo();

    std::function<void(bool)> GiveResponse;

private:
    void OnPopupLoaded() override;
};

} // namespace vusk::game
