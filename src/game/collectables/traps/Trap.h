#pragma once

#include "base/Event.h"
#include "game/collectables/ICollectable.h"
#include "game/collectables/traps/TrapVisualDefinition.h"
#include "game/spells/SpellTypes.h"

#include <algorithm>

namespace vusk::game {

/// A trap that the player sets in a room.
class Trap : public ICollectable, public Tracked {
public:
    // TODO(collectables): traps come from their definitions; this holds only what sounds need.
    Trap(std::string id, int environmentIndex, TrapVisualDefinition visuals = {})
        : m_id(std::move(id)), m_environmentIndex(environmentIndex), m_visuals(visuals) {}

    std::string Id() const override { return m_id; }
    /// The location it is set in, -1 for none.
    int EnvironmentIndex() const { return m_environmentIndex; }
    const TrapVisualDefinition& Visuals() const { return m_visuals; }

    // Its charges: each blow uses one, and time or gems fill them again.
    int Charges() const { return m_charges; }
    int MaxCharges() const { return m_maxCharges; }
    /// Clamps to 0..MaxCharges and raises ChargesChanged when the value changes.
    void SetCharges(int charges);
    void SetMaxCharges(int maxCharges) { m_maxCharges = std::max(maxCharges, 0); }
    /// The share of the charges at or below which its room offers a recharge by itself.
    virtual float RechargeShowUIScale() const { return 0; }
    virtual int CalculateRemainingSecondsToFullyRecharge() const { return 0; }
    /// Gems to fill every charge now.
    virtual int CalculateTotalRechargePrice() const { return 0; }

    // Its place in the set-up in force, which tells it when it is placed or taken away.
    // TODO(collectables): traps read no set-up yet, so none stands anywhere.
    int RoomIndex() const { return -1; }
    bool IsAssigned() const { return false; }
    Teams Team() const { return Teams::Player; }
    void DirtyLocationCache() {}
    void OnAssigned() {}
    void OnUnassigned() {}
    void RecastPassive() {}
    void StopAllEffects() {}
    float DeterminePowerLevel() const { return 0; }

    Event<> ChargesChanged;

private:
    std::string m_id;
    int m_environmentIndex;
    TrapVisualDefinition m_visuals;
    int m_charges = 0;
    int m_maxCharges = 0;
};

} // namespace vusk::game
