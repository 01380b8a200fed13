/*
 * Runs one advert's countdown and reports its outcome once. Play stores the callback and takes the
 * input; OnUpdate then counts down to Finish, unless a button or the end of the scene comes first.
 * A set m_onEnd means that an advert is running, and whichever path ends it empties that field
 * before calling what it held.
 */
#include "desktop/services/LocalAdvertScreen.h"

#include "desktop/services/LocalSheet.h"
#include "engine/Global.h"
#include "engine/Time.h"
#include "vorlan/localisation/LocaliseTextExtensions.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::desktop {

void LocalAdvertScreen::Describe(engine::Type<LocalAdvertScreen>& type) {
    type.Field("countdownText", &LocalAdvertScreen::m_countdownText)
        .Action("Finish", &LocalAdvertScreen::Finish)
        .Action("Skip", &LocalAdvertScreen::Skip);
}

void LocalAdvertScreen::Play(double seconds, std::function<void(bool finished)> onEnd) {
    m_secondsLeft = seconds;
    m_onEnd = std::move(onEnd);
    LocalSheet::TakeInput(true);
    ShowCountdown();
}

void LocalAdvertScreen::OnUpdate() {
    if (!m_onEnd) {
        return;
    }
    LocalSheet::TakeInput(true);
    // Adverts play on whatever the game's time scale is.
    m_secondsLeft -= engine::Time::UnscaledDelta();
    if (m_secondsLeft <= 0) {
        Finish();
    } else {
        ShowCountdown();
    }
}

void LocalAdvertScreen::ShowCountdown() {
    if (m_countdownText) {
        // Rounded up, so 4.2 seconds left shows 5, and 0 does not show while time remains.
        Vorlan::LocaliseTextExtensions::SetText(*m_countdownText, "LOCAL_ADVERT_COUNTDOWN",
                                                {static_cast<int>(std::ceil(std::max(m_secondsLeft, 0.0)))});
    }
}

void LocalAdvertScreen::End(bool finished) {
    // Emptied before the call, so a second press does nothing, and OnDestroy, once the node is
    // destroyed below, does not report a finished advert as unwatched.
    if (auto onEnd = std::exchange(m_onEnd, nullptr)) {
        LocalSheet::TakeInput(false);
        onEnd(finished);
        GetNode().Destroy();
    }
}

void LocalAdvertScreen::OnDestroy() {
    // Taken away with its scene: the advert was not watched.
    if (auto onEnd = std::exchange(m_onEnd, nullptr)) {
        LocalSheet::TakeInput(false);
        onEnd(false);
    }
}

} // namespace vusk::desktop
