#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vusk::engine {
class Animator;
}

namespace vusk::game {

class IGameAreaState;
class ZVKButton;

/// The missions button of the main screen: it opens the missions popup, and glows while a mission reward waits or the
/// day's chest is ready.
class MissionButton final : public engine::Component {
public:
    static void Describe(engine::Type<MissionButton>& type);

    void OnMissionButtonClicked();
    bool IsCTA() const { return m_isCTA; }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnGameAreaUpdated(const IGameAreaState& state);
    void Refresh();

    engine::Ref<ZVKButton> m_button;
    engine::Ref<engine::Animator> m_animator;
    bool m_isCTA = false;
    bool m_isMissionsBadged = false;
    bool m_isDailyLoginBadged = false;
};

} // namespace vusk::game
