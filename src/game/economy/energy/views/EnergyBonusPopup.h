#pragma once

#include "game/ui/Popup.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// Pays the one-off bonus of keys for having found all the keys of an energy period. The back key collects too.
class EnergyBonusPopup final : public Popup {
public:
    static void Describe(engine::Type<EnergyBonusPopup>& type);

    /// Pays the bonus, unless it has been paid already, and closes.
    void CollectButtonPressed();
    bool BackPressed() override;

private:
    void OnCreate() override;

    engine::Ref<Vorlan::SmartText> m_quantityText;
    engine::Ref<engine::Node> m_badge;
};

} // namespace vusk::game
