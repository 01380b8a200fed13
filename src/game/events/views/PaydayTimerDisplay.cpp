/*
 * Each frame asks the manager of the special event or of the tournaments, as m_useSpecialEvent
 * selects, for the seconds left, and rewrites the text only when that number has changed. A
 * missing manager counts as 0 seconds.
 */
#include "game/events/views/PaydayTimerDisplay.h"

#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {

void PaydayTimerDisplay::Describe(engine::Type<PaydayTimerDisplay>& type) {
    type.Field("timerText", &PaydayTimerDisplay::m_timerText)
        .Field("useSpecialEvent", &PaydayTimerDisplay::m_useSpecialEvent);
}

void PaydayTimerDisplay::OnUpdate() {
    int remaining = 0;
    if (m_useSpecialEvent) {
        if (const auto special = ManagerCollection::Get<SpecialLeaderboardEventManager>()) {
            remaining = special->RemainingSecondsInCurrentEvent();
        }
    } else if (const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>()) {
        remaining = tournaments->RemainingSecondsInCurrentEvent();
    }
    remaining = std::max(0, remaining);
    // m_lastSeconds starts at -1, which no clamped value equals, so the first update that has a
    // text writes even a 0.
    if (remaining != m_lastSeconds && m_timerText) {
        m_lastSeconds = remaining;
        m_timerText->SetText(TimeFormatter::TimeToString(static_cast<double>(remaining), 0));
    }
}

} // namespace vusk::game
