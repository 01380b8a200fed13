#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/tutorial/TutorialTypes.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::engine {
class RectTransform;
class Image;
} // namespace vusk::engine

namespace vusk::game {

/// A view of the tutorial's overlay that places itself over elements named by their target identifiers. It measures
/// in the space of its bounds, a rectangle that spans the screen, from its lower left corner, so it fits every shape
/// of screen.
class ATutorialView : public engine::Component {
public:
    /// The target's lower left corner and size in the bounds. A target that cannot be found or measured is reported
    /// and gives the lower left corner with a size of 1000 by 1000.
    engine::Rect GetTargetRect(std::string_view targetId) const;
    /// An element's lower left corner and size in the bounds, or none when it cannot be measured.
    std::optional<engine::Rect> Measure(const engine::RectTransform& element) const;
    engine::Vec2 BoundsSize() const;

protected:
    /// Anchors an element to the lower left corner of the bounds and gives it that place and size.
    static void Place(engine::RectTransform& element, engine::Rect rect);
    /// Whether every named target is there to be measured, or has been waited for long enough. A target may come a few
    /// frames after the step that points at it, as a screen or the dungeon is still being made at a start; the view
    /// shows once they are all there, and reports one only if it never comes.
    bool TargetsReady(std::initializer_list<std::string_view> targetIds);
    /// Whether the targets, all there, now lie elsewhere than last measured; keeps the new measures.
    bool TargetsMoved(std::initializer_list<std::string_view> targetIds, std::vector<engine::Rect>& lastMeasured) const;

    engine::Ref<engine::RectTransform> m_bounds;
    /// Where the targets lay when the view was last placed on them.
    std::vector<engine::Rect> m_measured;

private:
    double m_waitedForTargets = 0;
};

/// Darkens the screen but for one or two holes over targets, and keeps touches off the dark part: a touch in a hole
/// reaches what lies below, anywhere else it does nothing.
class TutorialDarkenator final : public ATutorialView {
public:
    static void Describe(engine::Type<TutorialDarkenator>& type);

    /// An empty second identifier makes one hole.
    void Show(std::string_view targetId, std::string_view targetId2);
    void Hide();

    /// The holes as placed, in the bounds' space.
    const std::vector<engine::Rect>& Holes() const { return m_holes; }

    void OnUpdate() override;

private:
    void ShowOnTargets();

    std::string m_targetId;
    std::string m_targetId2;
    bool m_pending = false;
    /// Covers the bounds with dark pieces that leave the holes open.
    void Cover();

    float m_borderPadding = 50;
    engine::Ref<engine::RectTransform> m_darkenatorHole;
    engine::Ref<engine::RectTransform> m_darkenatorHole2;
    /// The pieces of darkness, made from this one as they are needed.
    engine::Ref<engine::RectTransform> m_piece;
    std::vector<engine::Ref<engine::RectTransform>> m_pieces;
    std::vector<engine::Rect> m_holes;
};

/// A finger that points at a target from below or above.
class TutorialFinger final : public ATutorialView {
public:
    static void Describe(engine::Type<TutorialFinger>& type);

    void Show(FingerDirection direction, std::string_view targetId);
    void Hide();
    /// What it points at, or last pointed at.
    const std::string& TargetId() const { return m_targetId; }

    void OnUpdate() override;

private:
    void ShowOnTargets();

    FingerDirection m_direction = FingerDirection::PointUp;
    std::string m_targetId;
    bool m_pending = false;
    engine::Ref<engine::RectTransform> m_fingerPositioner;
    engine::Ref<engine::Node> m_fingerRotator;
};

} // namespace vusk::game
