#pragma once

#include "base/Enum.h"
#include "game/ui/Popup.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class EnergyManager;

/// Offers to end the energy period early for gems, so that attacks earn keys again, or to attack on without keys.
/// Whoever opened it reads PopupResult once it has closed. While no period runs the reset is free.
class EnergyPurchasePopup final : public Popup {
public:
    VUSK_NESTED_ENUM(Result, Back = 0, Continue = 1, Purchase = 2, CantAffordPurchase = 3, MAX = 4);

    static void Describe(engine::Type<EnergyPurchasePopup>& type);

    Result PopupResult() const { return m_result; }

    void Refresh();
    void ResetButtonPressed();
    void ContinueButtonPressed();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Routine ResetRoutine();

    engine::Ref<Vorlan::SmartText> m_priceText;
    engine::Ref<Vorlan::SmartText> m_priceCtaText;
    engine::Ref<EnergyManager> m_energy;
    Result m_result = Result::Back;
    bool m_resetting = false;
};

} // namespace vusk::game
