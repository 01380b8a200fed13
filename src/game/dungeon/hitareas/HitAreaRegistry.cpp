/*
 * Keeps two lists of hit areas, the enabled ones and the overrides, and works out for the
 * raycasters which canvas each candidate lies on. The lists hold Refs, so an area that is
 * destroyed while listed leaves an empty entry, which is skipped when candidates are placed and
 * dropped at the next removal from that list.
 */
#include "game/dungeon/hitareas/HitAreaRegistry.h"

#include "engine/Global.h"
#include "engine/canvas/Canvas.h"
#include "game/dungeon/hitareas/HitArea.h"

#include <algorithm>

namespace vusk::game {

HitAreaRegistry& HitAreaRegistry::Instance() {
    return engine::Global<HitAreaRegistry>();
}

void HitAreaRegistry::Register(HitArea& area) {
    m_hitAreas.emplace_back(area);
}

void HitAreaRegistry::Deregister(HitArea& area) {
    RemoveFirst(m_hitAreas, area);
}

void HitAreaRegistry::RegisterOverrideHitArea(HitArea& area) {
    m_overrideHitAreas.emplace_back(area);
}

void HitAreaRegistry::DeregisterOverrideHitArea(HitArea& area) {
    RemoveFirst(m_overrideHitAreas, area);
}

const std::vector<HitAreaRegistry::Placed>& HitAreaRegistry::PlacedCandidates(std::uint64_t pass) {
    // Pass 0 is never reused. m_placedPass starts at 0 as well, so without the first test a call
    // outside a pass could take the empty starting list for a result.
    if (pass == 0 || pass != m_placedPass) {
        m_placed.clear();
        for (const engine::Ref<HitArea>& entry : Candidates()) {
            HitArea* area = entry.Get();
            // An area that has gone or lies on no canvas is left out, so the pointers in a Placed
            // are not null.
            if (engine::Canvas* canvas = area ? area->GetCanvas() : nullptr) {
                m_placed.push_back({area, canvas, &canvas->SortingCanvas()});
            }
        }
        m_placedPass = pass;
    }
    return m_placed;
}

void HitAreaRegistry::RemoveFirst(std::vector<engine::Ref<HitArea>>& areas, const HitArea& area) {
    // Entries whose area has gone are dropped on the way, so that a destroyed override cannot lock the screen.
    std::erase_if(areas, [](const engine::Ref<HitArea>& entry) { return !entry; });
    if (const auto found = std::ranges::find_if(areas, [&](const auto& entry) { return entry.Get() == &area; });
        found != areas.end()) {
        areas.erase(found);
    }
}

} // namespace vusk::game
