#pragma once

#include "engine/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace vusk::engine {
class Canvas;
}

namespace vusk::game {

class HitArea;

/// Every enabled hit area of the run, and the few that alone may be touched for a while, such as the element that a
/// tutorial points at or the buttons of an open exit confirmation. Reached by Instance(), made on first use.
///
/// An area registered twice is listed twice; deregistering removes the first entry, and a stranger is ignored.
class HitAreaRegistry {
public:
    static HitAreaRegistry& Instance();

    void Register(HitArea& area);
    void Deregister(HitArea& area);

    /// While any override is listed, no other hit area takes a touch. Overrides stay listed when they are disabled.
    void RegisterOverrideHitArea(HitArea& area);
    void DeregisterOverrideHitArea(HitArea& area);
    void ClearOverrides() { m_overrideHitAreas.clear(); }

    const std::vector<engine::Ref<HitArea>>& HitAreas() const { return m_hitAreas; }
    const std::vector<engine::Ref<HitArea>>& OverrideHitAreas() const { return m_overrideHitAreas; }

    /// The overrides while there are any, else every enabled area.
    const std::vector<engine::Ref<HitArea>>& Candidates() const {
        return m_overrideHitAreas.empty() ? m_hitAreas : m_overrideHitAreas;
    }

    /// A candidate with the canvas that it lies on and the canvas that sorts that one.
    struct Placed {
        HitArea* area;
        engine::Canvas* canvas;
        const engine::Canvas* sorting;
    };
    /// The candidates that lie on a canvas, in order, with their canvases. Within one pass of the pointer's rays
    /// (engine::EventSystem::RaycastPass) they are worked out once for all the raycasters, each of which needs only
    /// the few of its own canvas; outside a pass, at every call.
    const std::vector<Placed>& PlacedCandidates(std::uint64_t pass);

private:
    static void RemoveFirst(std::vector<engine::Ref<HitArea>>& areas, const HitArea& area);

    std::vector<engine::Ref<HitArea>> m_hitAreas;
    std::vector<engine::Ref<HitArea>> m_overrideHitAreas;
    std::vector<Placed> m_placed;
    std::uint64_t m_placedPass = 0;
};

} // namespace vusk::game
