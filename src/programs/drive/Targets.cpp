/*
 * Turns the target texts of a script into nodes of the live scene tree, and nodes into points on
 * the screen. Lookups go through FindActive, which walks the active nodes from the scene roots and
 * then applies an ordinal, if the target has one. PointToTap narrows the shown matches to those a
 * finger can reach and explains a failure through WhyOutOfReach. TargetOf goes the other way, from
 * a node to a text, and supplies the choices listed when a target is ambiguous.
 */
#include "programs/drive/Targets.h"

#include "base/Format.h"
#include "base/Numbers.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScreenReader.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "programs/drive/Failure.h"

namespace vusk::drive {

using namespace engine;

namespace {

// Compares from the leaf upwards, cutting one whole name off the tail at each step. For "Row/Buy"
// the node Buy leaves "Row/", and its parent must then match "Row". "ow/Buy" fails, because "ow"
// does not end with "Row".
bool PathEndsWith(const Node& node, std::string_view tail) {
    if (tail == node.Name()) {
        return true;
    }
    if (!node.Parent() || !tail.ends_with(node.Name())) {
        return false;
    }
    tail.remove_suffix(node.Name().size());
    return tail.ends_with('/') && PathEndsWith(*node.Parent(), tail.substr(0, tail.size() - 1));
}

bool IsOnCanvas(const Node& node) {
    return node.GetComponent<RectTransform>() && Canvas::Above(node);
}

void CollectActive(Node& node, std::string_view tail, bool onScreenOnly, std::vector<Node*>& found) {
    // Leaves out the whole branch, so nothing below an inactive node is ever found.
    if (!node.IsActive()) {
        return;
    }
    // The screen test applies to canvas nodes alone; things in the world count as shown wherever
    // they are. A node that fails it still has its children searched, as they may lie elsewhere.
    // Adding a node before its children gives the order that ordinals count in.
    if (PathEndsWith(node, tail) && (!onScreenOnly || !IsOnCanvas(node) || ScreenRectOf(node))) {
        found.push_back(&node);
    }
    for (Node* child : node.Children()) {
        CollectActive(*child, tail, onScreenOnly, found);
    }
}

std::vector<Node*> FindActive(std::string_view target, bool onScreenOnly) {
    const std::size_t mark = target.rfind('#');
    // When what follows the last "#" is not a number, there is no ordinal and the mark is taken as
    // part of the name.
    const std::optional<int> ordinal =
        mark != std::string_view::npos ? ParseInt(target.substr(mark + 1)) : std::nullopt;
    std::vector<Node*> found;
    for (Node* root : Scenes::Roots()) {
        CollectActive(*root, ordinal ? target.substr(0, mark) : target, onScreenOnly, found);
    }
    if (!ordinal) {
        return found;
    }
    // Ordinals start at 1, so "Buy#2" picks found[1]. Zero, negative numbers and those past the
    // end give an empty list, which callers treat as not found. cmp_less_equal compares the int
    // with the unsigned size without converting its sign.
    return *ordinal >= 1 && std::cmp_less_equal(*ordinal, found.size()) ? std::vector{found[*ordinal - 1]}
                                                                        : std::vector<Node*>{};
}

std::vector<Node*> FindSome(std::string_view target) {
    std::vector<Node*> nodes = FindShown(target);
    if (nodes.empty()) {
        throw Failure(Format("{0} is not shown", target));
    }
    return nodes;
}

[[noreturn]] void FailAsAmbiguous(std::string_view target, const std::vector<Node*>& nodes) {
    std::string message = Format("{0} may mean any of these:", target);
    for (const Node* node : nodes) {
        message += "\n  " + TargetOf(*node);
    }
    throw Failure(message);
}

/// The middle of something in the world, as the first camera that has it on screen shows it. Under a canvas that
/// has a camera, or lies over the screen, it is seen only that way, whatever other cameras have at the same place.
std::optional<Vec2> WorldPointOf(const Node& node) {
    const Renderer* renderer = node.GetComponentInChildren<Renderer>();
    const Vec3 middle = renderer ? Vec3(renderer->Bounds().Centre(), node.Position().z) : node.Position();
    const auto onScreen = [](Vec2 point) { return Rect{{}, Screen::Size()}.Contains(point); };
    if (const Canvas* canvas = Canvas::Above(node)) {
        const Camera* camera = canvas->EventCamera();
        // An overlay canvas without a camera has its nodes placed in screen pixels, so x and y
        // serve as the point directly. Any other canvas without a camera falls through to the
        // scene's cameras below.
        if (camera || canvas->Mode() == RenderMode::Overlay) {
            const Vec2 point = camera ? camera->WorldToScreen(middle) : middle.XY();
            return onScreen(point) ? std::optional(point) : std::nullopt;
        }
    }
    for (const Camera* camera : Global<RenderSystem>().Cameras()) {
        const Vec2 point = camera->WorldToScreen(middle);
        if (camera->GetView().SeesLayer(node.Layer()) && onScreen(point)) {
            return point;
        }
    }
    return std::nullopt;
}

/// Game code looks for taps on most things in the world by itself, so a tap that nothing else takes counts too.
std::optional<Vec2> ReachablePointOf(const Node& node) {
    if (IsOnCanvas(node)) {
        return TapPointOf(node);
    }
    const std::optional<Vec2> point = WorldPointOf(node);
    const Node* taker = point ? Global<EventSystem>().ClickTargetAt(*point) : nullptr;
    // A tap counts when its taker is the node, something inside it or something around it. Without
    // a point there is no taker either, so the empty point is what gets returned.
    return !taker || taker->IsWithin(node) || node.IsWithin(*taker) ? point : std::nullopt;
}

std::string WhyOutOfReach(const Node& node) {
    // A node on a canvas must have a screen rectangle here, as it is dereferenced unchecked.
    // PointToTap passes a node from FindSome, whose search has already required one.
    const std::optional<Vec2> middle = IsOnCanvas(node) ? ScreenRectOf(node)->Centre() : WorldPointOf(node);
    if (!middle) {
        return "is off screen";
    }
    const Node* hit = Global<EventSystem>().NodeAt(*middle);
    return hit && !hit->IsWithin(node) && !node.IsWithin(*hit) ? "is covered by " + hit->Path()
                                                               : "is disabled or takes no taps";
}

} // namespace

std::vector<Node*> FindShown(std::string_view target) {
    return FindActive(target, /*onScreenOnly=*/true);
}

Node& FindAnywhere(std::string_view target) {
    const std::vector<Node*> nodes = FindActive(target, /*onScreenOnly=*/false);
    if (nodes.empty()) {
        throw Failure(Format("{0} is not there", target));
    }
    if (nodes.size() > 1) {
        FailAsAmbiguous(target, nodes);
    }
    return *nodes.front();
}

std::optional<Vec2> MiddleOf(const Node& node) {
    // Here, unlike in WorldPointOf, the point is not held against the screen's edges. A node with
    // a RectTransform but no canvas above it has no middle.
    if (const auto* rect = node.GetComponent<RectTransform>()) {
        const Canvas* canvas = Canvas::Above(node);
        return canvas ? std::optional(rect->ScreenBounds(canvas->EventCamera()).Centre()) : std::nullopt;
    }
    const Renderer* renderer = node.GetComponentInChildren<Renderer>();
    const Vec3 middle = renderer ? Vec3(renderer->Bounds().Centre(), node.Position().z) : node.Position();
    for (const Camera* camera : Global<RenderSystem>().Cameras()) {
        if (camera->GetView().SeesLayer(node.Layer())) {
            return camera->WorldToScreen(middle);
        }
    }
    return std::nullopt;
}

Node& FindOne(std::string_view target) {
    const std::vector<Node*> nodes = FindSome(target);
    if (nodes.size() > 1) {
        FailAsAmbiguous(target, nodes);
    }
    return *nodes.front();
}

Vec2 PointToTap(std::string_view target) {
    // Asked first, so that switched-off input is named as the cause instead of some node that
    // seems out of reach.
    if (!Global<EventSystem>().IsEnabled()) {
        throw Failure("the game takes no input at the moment");
    }
    const std::vector<Node*> shown = FindSome(target);
    std::vector<Node*> reachable;
    std::ranges::copy_if(shown, std::back_inserter(reachable),
                         [](const Node* node) { return ReachablePointOf(*node).has_value(); });
    // Ambiguity is judged among the reachable nodes only: if three match and two are covered, the
    // third is tapped without an ordinal. If none can be reached, the reason given is that of the
    // first match.
    if (reachable.empty()) {
        throw Failure(shown.front()->Path() + " " + WhyOutOfReach(*shown.front()));
    }
    if (reachable.size() > 1) {
        FailAsAmbiguous(target, reachable);
    }
    return *ReachablePointOf(*reachable.front());
}

std::vector<std::string> TextsOf(std::string_view target) {
    const Node& node = FindOne(target);
    std::vector<std::string> texts;
    for (ScreenItem& item : VisibleTexts()) {
        // Keeps the order in which VisibleTexts lists them. The result is empty when the target is
        // shown but holds no text.
        if (item.node->IsWithin(node)) {
            texts.push_back(std::move(item.text));
        }
    }
    return texts;
}

std::string TargetOf(const Node& node) {
    const std::string path = node.Path();
    // The path is looked up like any other target, so siblings of the same name turn up together.
    // The second of two at "Shop/Buy" becomes "Shop/Buy#2", counted in the order that FindActive
    // uses.
    const std::vector<Node*> namesakes = FindShown(path);
    return namesakes.size() > 1 ? Format("{0}#{1}", path, std::ranges::find(namesakes, &node) - namesakes.begin() + 1)
                                : path;
}

} // namespace vusk::drive
