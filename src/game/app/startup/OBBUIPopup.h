#pragma once

#include "engine/scene/Component.h"
#include "vorlan/localisation/LiteralTextCheck.h"

namespace vusk::engine {
class Text;
}

namespace vusk::game {

/// The first scene's own small popup: it asks for access to storage, or says that the game's data cannot be had. The
/// game's texts are not loaded yet, so the scene carries its own, one set for each language.
class OBBUIPopup final : public engine::Component, public Vorlan::IKeepsItsOwnTexts {
public:
    VUSK_NESTED_ENUM(OBBUIContext, FilePermissions = 1, PermissionGoSettings, OBBFailure);

    struct LocInfo {
        static void Describe(engine::Type<LocInfo>& type);

        /// A language by name, as the device reports it.
        std::string language;
        std::string filePermission;
        std::string permissionGoSettings;
        std::string obbFailure;
        std::string ok;
    };

    static void Describe(engine::Type<OBBUIPopup>& type);

    /// Shows the content for `context` and ends when the player has pressed the button.
    engine::Routine ShowAndWait(OBBUIContext context);

    void OnClick() { m_userResponded = true; }
    void ToggleVisibility(bool isVisible);
    bool UserResponded() const { return m_userResponded; }
    bool IsVisible() const { return m_isVisible; }

private:
    void OnCreate() override;
    void Localise(const LocInfo& texts) const;

    std::vector<engine::Ref<engine::Node>> m_visibleObjects;
    std::vector<engine::Ref<engine::Node>> m_filePermissionsObjects;
    std::vector<engine::Ref<engine::Node>> m_permissionGoSettingsObjects;
    std::vector<engine::Ref<engine::Node>> m_obbFailureObjects;
    engine::Ref<engine::Text> m_filePermissionsText;
    engine::Ref<engine::Text> m_permissionGoSettingsText;
    engine::Ref<engine::Text> m_obbFailureText;
    engine::Ref<engine::Text> m_okText;
    std::vector<LocInfo> m_locs;
    bool m_userResponded = false;
    bool m_isVisible = false;
};

} // namespace vusk::game
