#pragma once

#include "game/dungeon/views/RoomUIState.h"

namespace vusk::game {

/// The look of a room that is not bought yet: its name and a buy button, with a lock while it cannot be bought.
class RoomUIUnpurchasedState final : public RoomUIState {
public:
    static void Describe(engine::Type<RoomUIUnpurchasedState>& type);

    void Initialise(CurrencyGenerator& generator) override;

private:
    void OnUpdate() override;

    engine::Ref<engine::Node> m_lockIcon;
};

} // namespace vusk::game
