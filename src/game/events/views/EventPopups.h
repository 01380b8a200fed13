#pragma once

#include "base/Enum.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "game/store/NotEnoughGemsPopup.h"
#include "game/store/NotEnoughRaidKeysPopup.h"
#include "game/ui/Popup.h"

#include <functional>
#include <string>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// Stands between picking the party and the assault: the assault starts when the player dismisses it.
class PVEMatchmakingPopup final : public Popup {
public:
    static void Describe(engine::Type<PVEMatchmakingPopup>& type);

    void OkayButtonPressed() { Close(); }
    bool BackPressed() override;
};

/// Says that a revive wants more gems than the wallet holds, and tells whoever opened it what the player chose: to
/// buy gems in the store, or not.
class EventNotEnoughGemsPopup final : public NotEnoughGemsPopup {
public:
    VUSK_NESTED_ENUM(Decision, None = 0, Buy = 1, DontBuy = 2);

    static void Describe(engine::Type<EventNotEnoughGemsPopup>& type);

    void Close() override;
    /// On to the store's gems, after telling the opener.
    void Store() override;
    /// Declines, as the close button does: taken away without it, the popup would leave its opener waiting.
    bool BackPressed() override;

    std::function<void(Decision)> Reply;
};

/// Says that a run or another assault wants more raid keys than the wallet holds, and tells whoever opened it what
/// the player chose: to buy keys in the hub, or not.
class EventNotEnoughLotusPopup final : public NotEnoughRaidKeysPopup {
public:
    VUSK_NESTED_ENUM(Decision, None = 0, Buy = 1, DontBuy = 2);

    static void Describe(engine::Type<EventNotEnoughLotusPopup>& type);

    void Close() override;
    /// On to the hub's raid keys, with the bars that the hub shows.
    void Store() override;
    /// Declines, as the close button does: taken away without it, the popup would leave its opener waiting.
    bool BackPressed() override;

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

/// Offers one more assault of the run for its raid keys, or to end the run. It tells whoever opened it whether the
/// purchase is still to be made.
class EventPurchaseAssaultPopup final : public Popup {
public:
    static void Describe(engine::Type<EventPurchaseAssaultPopup>& type);

    /// Buys the assault; a wallet that falls short leads to where raid keys are sold.
    void Gems();
    /// Leaves without buying.
    void EndEntry();
    /// Asks whether to end the run, and closes once the player has said yes.
    void EndEntryRoutine();

    std::function<void(bool)> ClearPendingPurchaseAssault;

private:
    void OnPopupLoaded() override;
    void GetResponse(bool isEnd);
    engine::Routine AskToEnd();
    engine::Routine CloseAfterEnd();

    engine::Ref<Vorlan::SmartText> m_gemCost;
};

/// A question about reviving the run's fallen raiders. The run revives them from the picker, so nothing opens this.
class EventRevivePopup final : public Popup {
public:
    VUSK_NESTED_ENUM(Decision, None = 0, Buy = 1, DontBuy = 2);

    static void Describe(engine::Type<EventRevivePopup>& type);

    static engine::Routine ShowRoutine(std::string impressionName, std::string category, std::string subcategory);
    void Store() {}

    std::function<void(Decision)> Reply;
};

} // namespace vusk::game
