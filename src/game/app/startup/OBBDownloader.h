#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class OBBUIPopup;

/// Runs in the first scene. It makes sure that the game may use the device's storage and that the bulk of its data is
/// there, downloading it if need be, and then loads the scene "AppStart", where the game boots.
///
/// Without any storage the player is told so and the game goes no further. A download is awaited for as long as it
/// takes.
class OBBDownloader final : public engine::Component {
public:
    static constexpr std::string_view STORAGE_PERMISSION = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr std::string_view REQUESTED_PERMISSIONS_KEY = "RequestedPermissions";

    static void Describe(engine::Type<OBBDownloader>& type);

    const std::string& ExpansionFolder() const { return m_expPath; }

private:
    void OnStart() override;

    engine::Routine CheckStorage();
    engine::Routine ObtainPermission();
    engine::Routine FetchExpansionFile();
    void StartGame();

    engine::Ref<OBBUIPopup> m_ui;
    std::string m_expPath;
    std::optional<std::string> m_obbPath;
};

} // namespace vusk::game
