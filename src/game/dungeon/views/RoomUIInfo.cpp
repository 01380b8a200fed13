/*
 * Shows a room's count, its progress towards the next level and its star pips, all read from
 * m_generator. Refresh runs both halves, and each leaves the display untouched while no generator
 * is set.
 */
#include "game/dungeon/views/RoomUIInfo.h"

#include "engine/canvas/Image.h"
#include "engine/math/Scalar.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

void RoomUIInfo::Pip::Describe(engine::Type<Pip>& type) {
    type.Field("top", &Pip::top);
}

void RoomUIInfo::Describe(engine::Type<RoomUIInfo>& type) {
    type.Field("contentParent", &RoomUIInfo::m_contentParent)
        .Field("levelGroup", &RoomUIInfo::m_levelGroup)
        .Field("count", &RoomUIInfo::m_count)
        .Field("countSlider", &RoomUIInfo::m_countSlider)
        .Field("pips", &RoomUIInfo::m_pips);
}

void RoomUIInfo::EnableUI(bool enabled) {
    SetVisible(m_contentParent, enabled);
}

void RoomUIInfo::SetLevelVisibility(bool visible) {
    SetVisible(m_levelGroup, visible);
}

void RoomUIInfo::Refresh() {
    RefreshLevel();
    RefreshRarity();
}

void RoomUIInfo::RefreshLevel() {
    if (!m_generator) {
        return;
    }
    const int count = m_generator->Count();
    SetText(m_count.Get(), std::to_string(count));
    // The bar fills from this level's count to the next one's: with start 10, next 25 and count 16
    // it shows 6 / 15 = 0.4. Equal bounds give 0, which avoids dividing by zero. Without a level
    // the bar keeps its last fill.
    if (const auto& level = m_generator->CurrentLevel(); level && m_countSlider) {
        const int start = level->Count();
        const int next = level->NextCount();
        m_countSlider->SetFillAmount(
            start == next ? 0 : engine::Clamp01(static_cast<float>(count - start) / static_cast<float>(next - start)));
    }
}

void RoomUIInfo::RefreshRarity() {
    if (!m_generator) {
        return;
    }
    const auto& level = m_generator->CurrentLevel();
    // No level means no stars. With 3 stars the first three tops show and the rest are hidden.
    const int stars = level ? level->StarCount() : 0;
    for (int i = 0; i < std::ssize(m_pips); ++i) {
        SetVisible(m_pips[i].top, i < stars);
    }
}

} // namespace vusk::game
