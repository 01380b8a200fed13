#pragma once

#include "game/app/data/Database.h"

#include <vector>

namespace vusk::game {

/// How many charges one trap holds at each level: entry L - 1 is level L. A level with 0 charges never fires by
/// itself.
class TrapChargeDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<TrapChargeDefinition>& type);

    std::string ID() const override { return m_trapId; }
    const std::vector<int>& ChargeAmounts() const { return m_chargeCountLevel; }

private:
    std::string m_trapId;
    std::vector<int> m_chargeCountLevel;
};

using TrapChargeDatabase = SerializableDatabase<TrapChargeDefinition>;

} // namespace vusk::game
