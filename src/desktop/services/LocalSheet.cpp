/*
 * Puts a sheet from a template over the running game and reports one answer from it. Opening keeps
 * the node across scene loads and takes the input, and each update while it is open takes the
 * input again. A button, the back key and the destruction of the node all pass the same m_isOpen
 * latch, so the callback runs at most once.
 */
#include "desktop/services/LocalSheet.h"

#include "engine/Global.h"
#include "engine/content/Type.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/ui/InputManager.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::desktop {
void LocalSheet::TakeInput(bool take) {
    auto& events = engine::Global<engine::EventSystem>();
    if (take) {
        events.SetEnabled(true);
        return;
    }
    // With no input manager there is no setting to return to, so events stay enabled.
    const auto input = game::ManagerCollection::Get<game::InputManager>();
    events.SetEnabled(!input || input->IsEnabled());
}

void LocalSheet::Describe(engine::Type<LocalSheet>& type) {
    type.Field("titleText", &LocalSheet::m_titleText)
        .Field("bodyText", &LocalSheet::m_bodyText)
        .Action("Confirm", &LocalSheet::Confirm)
        .Action("Cancel", &LocalSheet::Cancel);
}

LocalSheet& LocalSheet::Open(std::string_view templateName, const std::string& title, const std::string& body,
                             std::function<void(bool confirmed)> onEnd) {
    engine::Node& node = engine::Instantiate(engine::LoadTemplate(templateName), nullptr);
    engine::Scenes::KeepAcrossLoads(node);
    LocalSheet& sheet = *node.GetComponent<LocalSheet>();
    sheet.m_onEnd = std::move(onEnd);
    sheet.m_isOpen = true;
    // An empty title keeps the template's own.
    if (sheet.m_titleText && !title.empty()) {
        sheet.m_titleText->SetText(title);
    }
    if (sheet.m_bodyText) {
        sheet.m_bodyText->SetText(body);
    }
    TakeInput(true);
    return sheet;
}

void LocalSheet::OnUpdate() {
    if (!m_isOpen) {
        return;
    }
    // Repeated each frame, because the game may have disabled events since the last one.
    TakeInput(true);
    // As a device's sheet, it goes with the back key; the game below does not hear it.
    if (engine::Global<engine::Input>().WasBackPressed()) {
        Cancel();
    }
}

void LocalSheet::End(bool confirmed) {
    // The flag falls first, so a callback that ends the sheet again, or the OnDestroy that follows
    // Destroy, finds it closed and does nothing.
    if (!std::exchange(m_isOpen, false)) {
        return;
    }
    // Input is given back before the callback runs: a callback that opens another sheet takes it
    // again, and that must come last.
    TakeInput(false);
    if (auto onEnd = std::exchange(m_onEnd, nullptr)) {
        onEnd(confirmed);
    }
    GetNode().Destroy();
}

void LocalSheet::OnDestroy() {
    if (!std::exchange(m_isOpen, false)) {
        return;
    }
    TakeInput(false);
    if (auto onEnd = std::exchange(m_onEnd, nullptr)) {
        onEnd(false);
    }
}

} // namespace vusk::desktop
