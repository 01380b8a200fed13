#pragma once

#include "engine/scene/Component.h"

namespace vusk::Vorlan {
class LocaliseText;
}

namespace vusk::game {

class CurrencyGeneratorGroup;
class ZVKButton;

/// The panel that offers the next location: what it is like, how many monsters it brings, and its price on the buy
/// button, which calls to action while the gold covers it. EnvironmentUI shows it and gives it the location.
class EnvironmentUnlockableUI final : public engine::Component {
public:
    static void Describe(engine::Type<EnvironmentUnlockableUI>& type);

    void SetGroup(const CurrencyGeneratorGroup& group);

    ZVKButton* PurchaseButton() const { return m_purchaseZVKButton.Get(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    /// The price is written in the numbers of the language, so a change of language writes the panel again.
    void LanguageChanged();
    const CurrencyGeneratorGroup* Group() const;

    engine::Ref<Vorlan::LocaliseText> m_unlockAccessText;
    engine::Ref<Vorlan::LocaliseText> m_flavourText;
    engine::Ref<ZVKButton> m_purchaseZVKButton;
    int m_groupIndex = -1;
};

} // namespace vusk::game
