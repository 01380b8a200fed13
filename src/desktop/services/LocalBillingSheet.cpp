#include "desktop/services/LocalBillingSheet.h"

#include "engine/Global.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/ui/InputManager.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::desktop {
namespace {

/// The sheet belongs to the billing service, outside the game, whose own reasons to block input do not reach it.
void TakeInput(bool take) {
    auto& events = engine::Global<engine::EventSystem>();
    if (take) {
        events.SetEnabled(true);
        return;
    }
    const auto input = game::ManagerCollection::Get<game::InputManager>();
    events.SetEnabled(!input || input->IsEnabled());
}

} // namespace

void LocalBillingSheet::Describe(engine::Type<LocalBillingSheet>& type) {
    type.Field("titleText", &LocalBillingSheet::m_titleText)
        .Field("priceText", &LocalBillingSheet::m_priceText)
        .Action("Confirm", &LocalBillingSheet::Confirm)
        .Action("Cancel", &LocalBillingSheet::Cancel);
}

void LocalBillingSheet::Show(const std::string& title, const std::string& price,
                             std::function<void(bool confirmed)> onEnd) {
    m_onEnd = std::move(onEnd);
    if (m_titleText) {
        m_titleText->SetText(title);
    }
    if (m_priceText) {
        m_priceText->SetText(price);
    }
    TakeInput(true);
}

void LocalBillingSheet::OnUpdate() {
    if (!m_onEnd) {
        return;
    }
    TakeInput(true);
    // As the store's own sheet, it goes with the back key, and the purchase with it; the game below does not hear it.
    if (engine::Global<engine::Input>().WasBackPressed()) {
        Cancel();
    }
}

void LocalBillingSheet::End(bool confirmed) {
    if (auto onEnd = std::exchange(m_onEnd, nullptr)) {
        TakeInput(false);
        onEnd(confirmed);
        GetNode().Destroy();
    }
}

void LocalBillingSheet::OnDestroy() {
    // Taken away with its scene: nothing was confirmed.
    if (auto onEnd = std::exchange(m_onEnd, nullptr)) {
        TakeInput(false);
        onEnd(false);
    }
}

} // namespace vusk::desktop
