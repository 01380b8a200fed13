/*
 * Polls the boot every frame and turns its state into the bar, the percentage and the small texts.
 * OnCreate puts up the plain version and an empty id; OnUpdate then tries the player's id and,
 * from the platform services step on, adds the remote config version and moves the bar. Two flags
 * make sure that one-time work in OnUpdate is done once.
 */
#include "game/ui/loading/LoadingScreen.h"

#include "base/Format.h"
#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/app/restrictions/RestrictionsDefinition.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/RemoteConfigManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/core/ProjectConfig.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {
namespace {

std::string AppVersion() {
    const Vorlan::ProjectConfig* config = Vorlan::ProjectConfig::Instance();
    // Without a project config the version is empty and the screen shows a bare "v".
    return config ? config->buildVersion : std::string();
}

int RemoteConfigVersion() {
    const auto online = App::Get<OnlineServiceManager>();
    return online ? online->GetRemoteConfigManager().ConfigVersion() : 0;
}

} // namespace

void LoadingScreen::Describe(engine::Type<LoadingScreen>& type) {
    type.Field("bar", &LoadingScreen::m_bar)
        .Field("text", &LoadingScreen::m_text)
        .Field("tessixIdText", &LoadingScreen::m_tessixIdText)
        .Field("appVersionText", &LoadingScreen::m_appVersionText)
        .Field("hashtagParent", &LoadingScreen::m_hashtagParent);
}

void LoadingScreen::OnCreate() {
    m_fill = 0;
    if (auto* bar = m_bar.Get()) {
        bar->SetFillAmount(0);
    }
    UIExtensions::SetText(m_appVersionText.Get(), "v" + AppVersion());
    UIExtensions::SetText(m_tessixIdText.Get(), "");
}

void LoadingScreen::RefreshTessixId() {
    SetTessixID(App::LoadedTessixID());
}

void LoadingScreen::SetTessixID(std::int64_t id) {
    // Called every frame, so an id already shown returns here before any text is built. An id of 0
    // or below leaves the text alone.
    if (id <= 0 || id == m_shownTessixId) {
        return;
    }
    m_shownTessixId = id;
    UIExtensions::SetLocalisedText(m_tessixIdText.Get(), "LOADING_PLAYER_ID", {std::to_string(id)});
}

void LoadingScreen::OnUpdate() {
    RefreshTessixId();
    const App::LoadStep step = App::CurrentLoadStep();
    // Relies on the load steps being declared in boot order.
    if (step < App::LoadStep::InitialisePlatformServices) {
        return;
    }
    // The exchange returns the old flag and sets it, so the text is written on the first pass
    // alone; the config version is the one known at that moment.
    if (!std::exchange(m_setRemoteConfig, true)) {
        UIExtensions::SetText(m_appVersionText.Get(), Format("v{0} ({1})", AppVersion(), RemoteConfigVersion()));
    }
    const auto scenes = App::Get<SceneTransitionManager>();
    ShowProgress(Progress(step, scenes ? scenes->SceneLoadProgress() : 0));

    // Decided in the first frame that finds the boot at exactly this step. The step is tested
    // first, so earlier or later steps do not use up the flag.
    if (step == App::LoadStep::InitialisePlatformServices && !std::exchange(m_hashtagInitialised, true) &&
        m_hashtagParent) {
        UIExtensions::SetVisible(m_hashtagParent, RestrictionsManager::Current().enableHashtag);
    }
}

float LoadingScreen::Progress(App::LoadStep step, float sceneLoadProgress) {
    constexpr float COMPLETED = static_cast<float>(App::LoadStep::Completed);
    // Completed must have the highest value, as it is the divisor. A finished boot with no scene
    // progress gives (1 + 0) * 0.5 = 0.5; with the scene at 1 it gives 1.
    return (static_cast<float>(step) / COMPLETED + sceneLoadProgress) * 0.5f;
}

// The fill starts at 0, so a share of 0 writes nothing and the text stays as it was until the
// first rise. A share of 0.125 gives 12.5 and reads 12%, while 0.375 gives 37.5 and reads 38%.
void LoadingScreen::ShowProgress(float progress) {
    if (progress <= m_fill) {
        return;
    }
    m_fill = progress;
    if (auto* bar = m_bar.Get()) {
        bar->SetFillAmount(m_fill);
    }
    // Halves go to the even neighbour, as the percentage has always been rounded.
    UIExtensions::SetText(m_text.Get(), std::to_string(static_cast<int>(std::nearbyint(m_fill * 100))) + "%");
}

} // namespace vusk::game
