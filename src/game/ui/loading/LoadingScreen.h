#pragma once

#include "engine/scene/Component.h"
#include "game/app/App.h"

#include <cstdint>

namespace vusk::engine {
class Image;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// The boot's screen: a bar and a percentage that follow the boot's steps and the loading of the game scene, the
/// version, and the player's id on the platform once it is known. The bar never moves back, so that a new scene load
/// starting at nothing does not undo what the player has seen.
class LoadingScreen final : public engine::Component {
public:
    static void Describe(engine::Type<LoadingScreen>& type);

    void RefreshTessixId();
    /// Shows an id above 0 that differs from the one shown.
    void SetTessixID(std::int64_t id);

    /// The share of the boot that the bar shows.
    float Fill() const { return m_fill; }

    /// Half for the boot's steps, half for the scene being loaded.
    static float Progress(App::LoadStep step, float sceneLoadProgress);
    /// Moves the bar and the percentage up to the share; a lower share changes nothing.
    void ShowProgress(float progress);

    void OnCreate() override;
    void OnStart() override { RefreshTessixId(); }
    void OnUpdate() override;

private:
    engine::Ref<engine::Image> m_bar;
    engine::Ref<Vorlan::SmartText> m_text;
    engine::Ref<Vorlan::SmartText> m_tessixIdText;
    engine::Ref<Vorlan::SmartText> m_appVersionText;
    engine::Ref<engine::Node> m_hashtagParent;
    std::int64_t m_shownTessixId = 0;
    bool m_setRemoteConfig = false;
    bool m_hashtagInitialised = false;
    float m_fill = 0;
};

} // namespace vusk::game
