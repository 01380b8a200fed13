#include "game/profile/SaveNoticeView.h"

#include "engine/scene/Scenes.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/loading/GenericErrorPopup.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/storage/SaveNotices.h"

#include <algorithm>
#include <string>

namespace vusk::game::SaveNoticeView {

using Vorlan::SaveNotices;

namespace {

constexpr std::string_view TITLE_KEY = "SAVE_NOTICE_TITLE";

std::vector<FormatArg> Arguments(const Vorlan::SaveNotice& notice) {
    return {notice.parameters.begin(), notice.parameters.end()};
}

// Not over the loading screen, which goes with the start-up scene, nor over another error, which would hide it. Nor
// while an error lies lower, under a view that came up over it, as the cloud conflict may: the stack refuses a second
// error popup, and the notice, already taken, would never be shown.
bool CanShow() {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes || scenes->CurrentScreenType() != ScreenType::Game || engine::Scenes::Find(App::START_SCENE) ||
        scenes->IsLoadInProgress() || !Vorlan::Localisation::StringsLoaded()) {
        return false;
    }
    return std::ranges::none_of(scenes->PopupStack(), [&scenes](const std::string& name) {
        return scenes->GetPopupTypeByName(name) == PopupType::ErrorMessage;
    });
}

} // namespace

engine::Routine ShowAll() {
    for (;;) {
        co_await engine::Until([] { return SaveNotices::HasPending() && CanShow(); });
        const Vorlan::SaveNotice notice = *SaveNotices::Take();

        const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
        engine::Ref<Popup> loaded;
        co_await scenes->LoadPopupAysnc(PopupType::ErrorMessage, loaded);
        if (auto* popup = dynamic_cast<GenericErrorPopup*>(loaded.Get())) {
            popup->Populate(TITLE_KEY, notice.key, Arguments(notice), GenericErrorPopup::Options::Continue);
            co_await popup->WaitForClose();
        }
    }
}

} // namespace vusk::game::SaveNoticeView
