#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::desktop {

/// The screen on which the local stand-in plays an advert: a countdown, at whose end the advert counts as watched,
/// and buttons to finish it now or to skip it. It says that it is a stand-in.
class LocalAdvertScreen final : public engine::Component {
public:
    static void Describe(engine::Type<LocalAdvertScreen>& type);

    /// `onEnd` hears once whether the advert was watched to its end, and the screen then goes.
    void Play(double seconds, std::function<void(bool finished)> onEnd);

    void Finish() { End(true); }
    void Skip() { End(false); }

private:
    void OnUpdate() override;
    void OnDestroy() override;
    void End(bool finished);
    void ShowCountdown();

    engine::Ref<Vorlan::SmartText> m_countdownText;
    double m_secondsLeft = 0;
    std::function<void(bool)> m_onEnd;
};

} // namespace vusk::desktop
