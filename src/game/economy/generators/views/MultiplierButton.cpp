/*
 * Shows the multi-buy stage held by the EnvironmentContext and keeps a copy of it only to notice
 * changes made elsewhere. OnUpdate compares the two and redraws on a difference, while purchases
 * and prestiges arrive as events that enable or disable the button. The language event stays
 * connected from start to destruction, the other two only while the component is enabled.
 */
#include "game/economy/generators/views/MultiplierButton.h"

#include "base/Format.h"
#include "engine/canvas/Image.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/hitareas/HitArea.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using Stage = EnvironmentContext::MultiBuyStages;

void MultiplierButton::Describe(engine::Type<MultiplierButton>& type) {
    type.Field("multiplierText", &MultiplierButton::m_multiplierText)
        .Field("hitArea", &MultiplierButton::m_hitArea)
        .Field("backgroundDisabled", &MultiplierButton::m_backgroundDisabled)
        .Field("backgroundNormal", &MultiplierButton::m_backgroundNormal)
        .Field("background", &MultiplierButton::m_background)
        .Action("ToggleMultiplier", &MultiplierButton::ToggleMultiplier);
}

EnvironmentContext& MultiplierButton::Context() {
    return EnvironmentManager::Instance()->Context();
}

void MultiplierButton::OnStart() {
    Vorlan::Localisation::OnLanguageChangedEvent().Add(this, &MultiplierButton::Refresh);
    m_multiBuyStage = Context().MultiBuyStage();
    Refresh();
}

void MultiplierButton::OnDestroy() {
    Vorlan::Localisation::OnLanguageChangedEvent().RemoveAll(this);
}

void MultiplierButton::OnEnable() {
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.Add(this, &MultiplierButton::OnPrestige);
    }
    if (const auto rooms = CurrencyGeneratorManager::Instance()) {
        rooms->OnGeneratorPurchased.Add(this, &MultiplierButton::OnGeneratorPurchased);
    }
    // Purchases made while the component was disabled were not heard, so the state is read afresh.
    UpdateDisabled();
    Refresh();
}

void MultiplierButton::OnDisable() {
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.RemoveAll(this);
    }
    if (const auto rooms = CurrencyGeneratorManager::Instance()) {
        rooms->OnGeneratorPurchased.RemoveAll(this);
    }
}

void MultiplierButton::OnUpdate() {
    EnvironmentContext& context = Context();
    if (context.MultiBuyStage() != m_multiBuyStage) {
        Refresh();
    }
    const auto rooms = CurrencyGeneratorManager::Instance();
    const bool ownsNothing = !rooms || rooms->GeneratorsUnlocked() == 0;
    // The stage can be left at x10 when a prestige takes the rooms away, and the disabled button
    // could not change it back. MAX and x1 are left alone.
    if (ownsNothing && (m_multiBuyStage == Stage::X10 || m_multiBuyStage == Stage::X50)) {
        context.SetMultiBuyStage(Stage::X1);
        Refresh();
    }
}

void MultiplierButton::Refresh() {
    const EnvironmentContext& context = Context();
    if (m_multiplierText) {
        // MAX is a translated word, which is why a change of language calls Refresh.
        m_multiplierText->SetText(context.MultiBuyStage() == Stage::Max
                                      ? Vorlan::Localisation::Translate("MULTIBUY_MAX")
                                      : Format("x{0}", context.MultiBuyValue()));
    }
    // Without this update OnUpdate would see a difference and redraw on every frame.
    m_multiBuyStage = context.MultiBuyStage();
}

void MultiplierButton::UpdateDisabled() {
    const auto rooms = CurrencyGeneratorManager::Instance();
    SetEnabled(rooms && rooms->GeneratorsUnlocked() > 0);
}

void MultiplierButton::SetEnabled(bool enabled) {
    if (m_hitArea) {
        m_hitArea->SetEnabled(enabled);
    }
    if (m_background) {
        m_background->SetSprite(enabled ? m_backgroundNormal : m_backgroundDisabled);
    }
}

void MultiplierButton::OnPrestige() {
    Refresh();
    UpdateDisabled();
}

// The manager recounts before it raises this event, so the first room bought already enables the
// button.
void MultiplierButton::OnGeneratorPurchased(CurrencyGenerator& /*room*/, int /*amount*/) {
    UpdateDisabled();
}

void MultiplierButton::ToggleMultiplier() {
    Context().ToggleMultiBuyStage();
    Refresh();
}

} // namespace vusk::game
