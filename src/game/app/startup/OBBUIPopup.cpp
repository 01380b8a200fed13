/*
 * Runs a popup whose nodes and texts are supplied by the scene. OnCreate chooses the texts once,
 * by the device's language. ShowAndWait then turns on the nodes for one context and suspends its
 * caller until OnClick sets m_userResponded. That flag is the sole link between the button and the
 * waiting routine, and all calls share it.
 */
#include "game/app/startup/OBBUIPopup.h"

#include "engine/canvas/text/Text.h"
#include "vorlan/core/Parameters.h"

namespace vusk::game {
namespace {

void SetActive(const std::vector<engine::Ref<engine::Node>>& objects, bool active) {
    for (const engine::Ref<engine::Node>& object : objects) {
        // Empty references are skipped, so a gap in a list does no harm.
        if (object) {
            object->SetActive(active);
        }
    }
}

void SetText(const engine::Ref<engine::Text>& widget, const std::string& text) {
    // An empty text leaves the widget with what it already shows, so a set of texts may be
    // incomplete.
    if (widget && !text.empty()) {
        widget->SetText(text);
    }
}

} // namespace

void OBBUIPopup::LocInfo::Describe(engine::Type<LocInfo>& type) {
    type.Field("language", &LocInfo::language)
        .Field("filePermission", &LocInfo::filePermission)
        .Field("permissionGoSettings", &LocInfo::permissionGoSettings)
        .Field("obbFailure", &LocInfo::obbFailure)
        .Field("ok", &LocInfo::ok);
}

void OBBUIPopup::Describe(engine::Type<OBBUIPopup>& type) {
    type.Field("visibleObjects", &OBBUIPopup::m_visibleObjects)
        .Field("filePermissionsObjects", &OBBUIPopup::m_filePermissionsObjects)
        .Field("permissionGoSettingsObjects", &OBBUIPopup::m_permissionGoSettingsObjects)
        .Field("obbFailureObjects", &OBBUIPopup::m_obbFailureObjects)
        .Field("filePermissionsText", &OBBUIPopup::m_filePermissionsText)
        .Field("permissionGoSettingsText", &OBBUIPopup::m_permissionGoSettingsText)
        .Field("obbFailureText", &OBBUIPopup::m_obbFailureText)
        .Field("okText", &OBBUIPopup::m_okText)
        .Field("locs", &OBBUIPopup::m_locs)
        .Action("OnClick", &OBBUIPopup::OnClick);
}

void OBBUIPopup::OnCreate() {
    const std::string& language = Vorlan::Parameters::Device().systemLanguage;
    const auto last =
        std::find_if(m_locs.rbegin(), m_locs.rend(), [&](const LocInfo& texts) { return texts.language == language; });
    if (last != m_locs.rend()) {
        Localise(*last);
    }
}

void OBBUIPopup::Localise(const LocInfo& texts) const {
    SetText(m_filePermissionsText, texts.filePermission);
    SetText(m_permissionGoSettingsText, texts.permissionGoSettings);
    SetText(m_obbFailureText, texts.obbFailure);
    SetText(m_okText, texts.ok);
}

void OBBUIPopup::ToggleVisibility(bool isVisible) {
    SetActive(m_visibleObjects, isVisible);
    // Records what was last asked for; it is not read back from the nodes.
    m_isVisible = isVisible;
}

engine::Routine OBBUIPopup::ShowAndWait(OBBUIContext context) {
    ToggleVisibility(true);
    // Must be cleared before the wait. A press left over from an earlier popup would otherwise end
    // this one at once.
    m_userResponded = false;
    // Each group is set either on or off, so whatever an earlier context showed is hidden again.
    // For OBBFailure the first two calls pass false and the third true.
    SetActive(m_filePermissionsObjects, context == OBBUIContext::FilePermissions);
    SetActive(m_permissionGoSettingsObjects, context == OBBUIContext::PermissionGoSettings);
    SetActive(m_obbFailureObjects, context == OBBUIContext::OBBFailure);
    co_await engine::Until([this] { return m_userResponded; });
    ToggleVisibility(false);
}

} // namespace vusk::game
