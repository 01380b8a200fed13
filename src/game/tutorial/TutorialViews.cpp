/*
 * Places the darkening and the finger over tutorial targets and keeps them there. Show stores the
 * identifiers and marks the view pending; OnUpdate then waits until the targets are there or the
 * wait has run out, places the view, and places it again whenever a target has moved. Every
 * measurement goes through the screen into the space of the overlay's bounds, counted from their
 * lower left corner. The darkenator turns the measured rectangles into padded holes and fills the
 * rest with reusable dark pieces.
 */
#include "game/tutorial/TutorialViews.h"

#include "engine/Time.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/tutorial/TutorialTargets.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {
namespace {

constexpr engine::Rect MISSING_TARGET{{0, 0}, {1000, 1000}};

// Gives the camera needed to turn the node's positions into screen positions, or null when there
// is no canvas or the canvas is an overlay, which is drawn without one.
const engine::Camera* CameraOf(const engine::Node& node) {
    const auto* canvas = node.GetComponentInParent<engine::Canvas>(engine::Search::All);
    if (!canvas) {
        return nullptr;
    }
    return canvas->Mode() == engine::RenderMode::Overlay ? nullptr : canvas->EventCamera();
}

} // namespace

engine::Vec2 ATutorialView::BoundsSize() const {
    return m_bounds ? m_bounds->Size() : engine::Vec2{};
}

engine::Rect ATutorialView::GetTargetRect(std::string_view targetId) const {
    TutorialVisualTarget* target = TutorialTargets::GetTarget(targetId);
    if (!target) {
        Vorlan::ZVKLog::Error("Could not find {0}", targetId);
        CrashlyticsCustomExceptionLogging::Report(
            "NullReferenceException", std::string("No tutorial visual target was found: ") + std::string(targetId));
        return MISSING_TARGET;
    }
    const auto* rect = target->GetNode().GetComponent<engine::RectTransform>();
    const auto* canvas = target->GetNode().GetComponentInParent<engine::Canvas>(engine::Search::All);
    if (!rect || !canvas || !m_bounds) {
        CrashlyticsCustomExceptionLogging::Report("NullReferenceException",
                                                  std::string("No canvas found on target: ") + std::string(targetId));
        return MISSING_TARGET;
    }
    return Measure(*rect).value_or(MISSING_TARGET);
}

std::optional<engine::Rect> ATutorialView::Measure(const engine::RectTransform& element) const {
    if (!m_bounds || !element.GetNode().GetComponentInParent<engine::Canvas>(engine::Search::All)) {
        return std::nullopt;
    }
    // Through the screen, from the element's canvas to the overlay's, whatever cameras either has.
    const engine::Rect onScreen = element.ScreenBounds(CameraOf(element.GetNode()));
    const engine::Camera* ownCamera = CameraOf(m_bounds->GetNode());
    const auto lowerLeft = m_bounds->ScreenToLocal(onScreen.min, ownCamera);
    const auto upperRight = m_bounds->ScreenToLocal(onScreen.max, ownCamera);
    if (!lowerLeft || !upperRight) {
        return std::nullopt;
    }
    // Local coordinates count from the pivot, so the rectangle's own minimum is subtracted. With
    // bounds of 1000 by 2000 and a centred pivot the minimum is (-500, -1000), and a local corner
    // at (-400, -900) becomes (100, 100).
    const engine::Vec2 origin = m_bounds->LocalRect().min;
    return engine::Rect{*lowerLeft - origin, *upperRight - origin};
}

void ATutorialView::Place(engine::RectTransform& element, engine::Rect rect) {
    // With both anchors and the pivot at the lower left corner, the anchored position is that
    // corner itself and the size delta is the full size.
    element.SetAnchorMin({0, 0});
    element.SetAnchorMax({0, 0});
    element.SetPivot({0, 0});
    element.SetAnchoredPosition(rect.min);
    element.SetSizeDelta(rect.Size());
}

void TutorialDarkenator::Describe(engine::Type<TutorialDarkenator>& type) {
    type.Field("bounds", &TutorialDarkenator::m_bounds)
        .Field("borderPadding", &TutorialDarkenator::m_borderPadding)
        .Field("darkenatorHole", &TutorialDarkenator::m_darkenatorHole)
        .Field("darkenatorHole2", &TutorialDarkenator::m_darkenatorHole2)
        .Field("piece", &TutorialDarkenator::m_piece);
}

// A target still moves while its screen comes in, scaled or slid into place, and may move later with a scroll: what
// was measured when it first showed no longer fits it.
bool ATutorialView::TargetsMoved(std::initializer_list<std::string_view> targetIds,
                                 std::vector<engine::Rect>& lastMeasured) const {
    std::vector<engine::Rect> measured;
    for (std::string_view id : targetIds) {
        if (id.empty()) {
            continue;
        }
        if (!TutorialTargets::FindTarget(id)) {
            // With a target gone the old measures stay, so the view is left where it is instead of
            // jumping to the fallback rectangle.
            return false;
        }
        measured.push_back(GetTargetRect(id));
    }
    const auto near = [](const engine::Rect& one, const engine::Rect& other) {
        const engine::Vec2 low = one.min - other.min;
        const engine::Vec2 high = one.max - other.max;
        // Both corners are compared, so a target that grows in place counts as moved too. The
        // comparison is with the last kept measures, not the last frame: a drift of 0.3 per frame
        // passes unnoticed once and is caught at 0.6.
        return std::abs(low.x) < 0.5F && std::abs(low.y) < 0.5F && std::abs(high.x) < 0.5F && std::abs(high.y) < 0.5F;
    };
    if (measured.size() == lastMeasured.size() && std::ranges::equal(measured, lastMeasured, near)) {
        return false;
    }
    lastMeasured = std::move(measured);
    return true;
}

bool ATutorialView::TargetsReady(std::initializer_list<std::string_view> targetIds) {
    const bool there = std::ranges::all_of(
        targetIds, [](std::string_view id) { return id.empty() || TutorialTargets::FindTarget(id) != nullptr; });
    // The limit is tested before this frame's time is added. Either way out sets the wait back to
    // zero, so the next one starts afresh.
    if (there || m_waitedForTargets > TutorialTargets::LONGEST_WAIT_SECONDS) {
        m_waitedForTargets = 0;
        return true;
    }
    m_waitedForTargets += TutorialTargets::WaitedThisFrame();
    return false;
}

void TutorialDarkenator::Show(std::string_view targetId, std::string_view targetId2) {
    GetNode().SetActive(true);
    m_targetId = targetId;
    m_targetId2 = targetId2;
    m_pending = true;
    // Run at once so that targets already there are covered within this call, not a frame later.
    OnUpdate();
}

void TutorialDarkenator::OnUpdate() {
    if (m_pending && TargetsReady({m_targetId, m_targetId2})) {
        m_pending = false;
        ShowOnTargets();
        // Clearing first makes TargetsMoved store fresh measures; its result is not needed. If the
        // wait ran out and a target is still missing, the list stays empty, and once all targets
        // exist the difference in length makes the view place itself again.
        m_measured.clear();
        TargetsMoved({m_targetId, m_targetId2}, m_measured);
    } else if (!m_pending && TargetsMoved({m_targetId, m_targetId2}, m_measured)) {
        ShowOnTargets();
    }
}

void TutorialDarkenator::ShowOnTargets() {
    const std::string_view targetId = m_targetId;
    const std::string_view targetId2 = m_targetId2;
    m_holes.clear();
    const engine::Vec2 padding{m_borderPadding, m_borderPadding};
    const auto hole = [&](std::string_view target) {
        const engine::Rect measured = GetTargetRect(target);
        // Padding widens the hole on every side: with 50, a target from 200 to 300 across gets a
        // hole from 150 to 350.
        return engine::Rect{measured.min - padding, measured.max + padding};
    };
    m_holes.push_back(hole(targetId));
    if (m_darkenatorHole) {
        Place(*m_darkenatorHole, m_holes.back());
    }
    if (targetId2.empty()) {
        if (m_darkenatorHole2) {
            m_darkenatorHole2->GetNode().SetActive(false);
        }
    } else {
        m_holes.push_back(hole(targetId2));
        if (m_darkenatorHole2) {
            m_darkenatorHole2->GetNode().SetActive(true);
            Place(*m_darkenatorHole2, m_holes.back());
        }
    }
    Cover();
}

// The bounds are cut into bands at the holes' upper and lower edges; in each band the dark pieces fill the spans
// between the holes that cross it.
void TutorialDarkenator::Cover() {
    // For bounds of 1000 by 2000 and one hole from (100, 500) to (300, 700), the edges are 0, 500,
    // 700 and 2000. The lowest and highest bands are each one full-width piece, and the middle
    // band gets two, from 0 to 100 and from 300 to 1000: four pieces in all.
    const engine::Vec2 size = BoundsSize();
    std::vector<float> edges{0, size.y};
    for (const engine::Rect& hole : m_holes) {
        edges.push_back(std::clamp(hole.min.y, 0.0F, size.y));
        edges.push_back(std::clamp(hole.max.y, 0.0F, size.y));
    }
    std::ranges::sort(edges);
    // Equal edges would make bands of no height, as when a hole touches the border or two holes
    // share an edge.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<engine::Rect> dark;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const float bottom = edges[band];
        const float top = edges[band + 1];
        std::vector<std::pair<float, float>> open;
        for (const engine::Rect& hole : m_holes) {
            if (hole.min.y <= bottom && hole.max.y >= top) {
                open.emplace_back(std::max(hole.min.x, 0.0F), std::min(hole.max.x, size.x));
            }
        }
        std::ranges::sort(open);
        float x = 0;
        for (const auto& [from, to] : open) {
            if (from > x) {
                dark.push_back({{x, bottom}, {from, top}});
            }
            // The maximum handles overlapping holes: after a span from 100 to 400, one from 200 to
            // 300 must not pull x back and darken part of the first.
            x = std::max(x, to);
        }
        if (x < size.x) {
            dark.push_back({{x, bottom}, {size.x, top}});
        }
    }

    if (!m_piece) {
        return;
    }
    // The pool only grows. Pieces beyond those needed now are switched off below and used again
    // when a later layout needs more.
    while (m_pieces.size() < dark.size()) {
        auto& copy = engine::Instantiate(m_piece->GetNode(), m_piece->GetNode().Parent());
        m_pieces.emplace_back(copy.GetComponent<engine::RectTransform>());
    }
    m_piece->GetNode().SetActive(false);
    for (std::size_t index = 0; index < m_pieces.size(); ++index) {
        if (engine::RectTransform* piece = m_pieces[index].Get()) {
            piece->GetNode().SetActive(index < dark.size());
            if (index < dark.size()) {
                Place(*piece, dark[index]);
            }
        }
    }
}

void TutorialDarkenator::Hide() {
    // Also drops a Show that is still waiting for its targets.
    m_pending = false;
    GetNode().SetActive(false);
}

void TutorialFinger::Describe(engine::Type<TutorialFinger>& type) {
    type.Field("bounds", &TutorialFinger::m_bounds)
        .Field("fingerPositioner", &TutorialFinger::m_fingerPositioner)
        .Field("fingerRotator", &TutorialFinger::m_fingerRotator);
}

void TutorialFinger::Show(FingerDirection direction, std::string_view targetId) {
    GetNode().SetActive(true);
    m_direction = direction;
    m_targetId = targetId;
    m_pending = true;
    OnUpdate();
}

void TutorialFinger::OnUpdate() {
    if (m_pending && TargetsReady({m_targetId})) {
        m_pending = false;
        ShowOnTargets();
        m_measured.clear();
        TargetsMoved({m_targetId}, m_measured);
    } else if (!m_pending && TargetsMoved({m_targetId}, m_measured)) {
        ShowOnTargets();
    }
}

void TutorialFinger::ShowOnTargets() {
    const FingerDirection direction = m_direction;
    const engine::Rect target = GetTargetRect(m_targetId);
    const engine::Vec2 centre = target.Centre();
    // Two thirds of the half height puts the finger inside the target, near its edge. For a target
    // 300 high the offset is about 100, so pointing up places it 100 below the centre and pointing
    // down 100 above.
    const float offset = target.Height() * 0.5F * 0.6667F;
    if (direction == FingerDirection::PointUp) {
        if (m_fingerRotator) {
            m_fingerRotator->SetLocalRotation(180);
        }
        if (m_fingerPositioner) {
            // A rectangle of no size makes Place set the positioner to a bare point.
            Place(*m_fingerPositioner, engine::Rect::FromCentre({centre.x, centre.y - offset}, {0, 0}));
        }
    } else if (direction == FingerDirection::PointDown) {
        if (m_fingerRotator) {
            m_fingerRotator->SetLocalRotation(0);
        }
        if (m_fingerPositioner) {
            Place(*m_fingerPositioner, engine::Rect::FromCentre({centre.x, centre.y + offset}, {0, 0}));
        }
    }
}

void TutorialFinger::Hide() {
    // The target identifier is kept, so TargetId still gives the last one after hiding.
    m_pending = false;
    GetNode().SetActive(false);
}

} // namespace vusk::game
