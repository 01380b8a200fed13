#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// Decides, once a frame, what the back key (Escape) means: the exit question's answer, the tutorial's, a popup or
/// section to close, a PvP raid to pause, the defence editor to leave, or else the question whether to leave the game.
class BackButtonManager final : public engine::Component {
public:
    /// The registered manager of that class. One that is missing is reported to the crash reporter.
    template <class T>
    static engine::Ref<T> GetManager();

private:
    void OnUpdate() override;

    void HandleBack();
    static void ReportMissing(const std::type_info& type);
};

} // namespace vusk::game

#include "game/app/managers/ManagerCollection.h"

namespace vusk::game {

template <class T>
engine::Ref<T> BackButtonManager::GetManager() {
    engine::Ref<T> manager = ManagerCollection::Get<T>();
    if (!manager) {
        ReportMissing(typeid(T));
    }
    return manager;
}

} // namespace vusk::game
