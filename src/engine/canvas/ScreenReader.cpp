/*
 * Works out from the live node trees what a player could see and tap. ScreenRectOf clips a node's
 * rectangle to its canvas and masks, and TapPointOf searches that area for a point whose click
 * target, as the global EventSystem reports it, belongs with the node. The lists scan the scenes:
 * VisibleTexts and TapCandidates are content with a rectangle, while Tappables also runs the point
 * search on each candidate. Nothing is kept between calls, so an answer holds only for the moment
 * it was asked for.
 */
#include "engine/canvas/ScreenReader.h"

#include "engine/Global.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectMask.h"
#include "engine/canvas/text/TextGraphic.h"
#include "engine/canvas/widgets/Selectable.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Scenes.h"

namespace vusk::engine {
namespace {

// The text's own alpha and that of the groups around it are multiplied, so either one at zero
// hides it.
bool IsShown(const TextGraphic& text) {
    return text.IsActiveAndEnabled() && text.GetColor().a * CanvasGroup::AlphaAt(text.GetNode()) > 0 &&
           !text.VisibleText().empty();
}

std::string FirstTextIn(const Node& node) {
    const std::vector<TextGraphic*> texts = node.GetComponentsInChildren<TextGraphic>();
    const auto shown = std::ranges::find_if(texts, [](const TextGraphic* text) { return IsShown(*text); });
    return shown == texts.end() ? "" : (*shown)->VisibleText();
}

// A live Selectable decides alone: while it is not interactable, a click or press handler on the
// same node does not count.
bool TakesTaps(const Node& node) {
    const auto* selectable = node.GetLiveComponent<Selectable>();
    return selectable ? selectable->IsInteractable()
                      : node.GetLiveComponent<IClickHandler>() || node.GetLiveComponent<IPressHandler>();
}

template <class Predicate>
std::optional<Vec2> FindPoint(const Rect& area, Predicate accepts) {
    // The middle comes first, so a tap lands at the centre when it can. In an area of 200 by 100
    // the points tried are (100, 50), then (50, 50), and so on through 25 samples. An empty result
    // means that none of these was accepted.
    for (const float y : {0.5f, 0.25f, 0.75f, 0.05f, 0.95f}) {
        for (const float x : {0.5f, 0.25f, 0.75f, 0.05f, 0.95f}) {
            if (const Vec2 point = area.min + area.Size() * Vec2{x, y}; accepts(point)) {
                return point;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Rect> ScreenRectOf(const Node& node) {
    const auto* rect = node.GetComponent<RectTransform>();
    const Canvas* canvas = Canvas::Above(node);
    if (!node.IsActive() || !rect || !canvas) {
        return std::nullopt;
    }
    const Camera* camera = canvas->EventCamera();
    Rect area = rect->ScreenBounds(camera);
    // A label may have no rectangle to speak of and overflow it.
    area = area.Union(Rect::FromCentre(area.Centre(), {1, 1})).Intersection(canvas->PixelRect());

    // Masks clip up to and including the node of the first canvas that overrides sorting, since
    // the mask is looked up before the flag changes; those further up no longer apply. The walk
    // still goes on to the root, because a disabled canvas anywhere above leaves nothing to see.
    bool isMaskable = true;
    for (const Node* step = &node; step; step = step->Parent()) {
        if (const auto* mask = isMaskable ? step->GetLiveComponent<RectMask>() : nullptr) {
            area = area.Intersection(mask->GetRect().ScreenBounds(camera));
        }
        if (const auto* outer = step->GetComponent<Canvas>()) {
            isMaskable = isMaskable && !outer->OverridesSorting();
            area = outer->IsEnabled() ? area : Rect{};
        }
    }
    // The widening to one pixel gives even a node scaled to nothing an area, so the determinant
    // has to rule that node out.
    return area.IsEmpty() || node.World().Determinant() == 0 ? std::nullopt : std::optional(area);
}

std::optional<Vec2> TapPointOf(const Node& node) {
    const std::optional<Rect> area = ScreenRectOf(node);
    if (!area) {
        return std::nullopt;
    }
    const auto tapsWhere = [&](auto isWanted) {
        return FindPoint(*area, [&](Vec2 point) {
            const Node* target = Global<EventSystem>().ClickTargetAt(point);
            return target && TakesTaps(*target) && isWanted(*target);
        });
    };
    // A Selectable that is not interactable comes this way too. Here a target below the node does
    // not count, unlike in the looser test at the end.
    if (TakesTaps(node) || node.GetLiveComponent<Selectable>()) {
        // A node that only follows the press, below one that takes the click, is reached where the finger lands on it.
        return FindPoint(*area, [&](Vec2 point) {
            Node* hit = Global<EventSystem>().NodeAt(point);
            const Node* target = EventSystem::ClickTargetOf(hit);
            return target && TakesTaps(*target) &&
                   (target == &node || (hit && hit->IsWithin(node) && node.IsWithin(*target)));
        });
    }
    return tapsWhere([&](const Node& target) { return target.IsWithin(node) || node.IsWithin(target); });
}

std::vector<ScreenItem> VisibleTexts() {
    std::vector<ScreenItem> items;
    for (const TextGraphic* text : Scenes::FindComponents<TextGraphic>()) {
        if (const std::optional<Rect> area = IsShown(*text) ? ScreenRectOf(text->GetNode()) : std::nullopt) {
            items.push_back({&text->GetNode(), *area, text->VisibleText()});
        }
    }
    return items;
}

std::vector<ScreenItem> Tappables() {
    std::vector<ScreenItem> items;
    for (Node* node : TapCandidates()) {
        if (TapPointOf(*node)) {
            // ScreenRectOf has a value here, because TapPointOf finds no point without one.
            items.push_back({node, *ScreenRectOf(*node), FirstTextIn(*node)});
        }
    }
    return items;
}

std::vector<Node*> TapCandidates() {
    std::vector<Node*> nodes;
    for (const RectTransform* rect : Scenes::FindComponents<RectTransform>()) {
        if (Node& node = rect->GetNode(); TakesTaps(node) && ScreenRectOf(node)) {
            nodes.push_back(&node);
        }
    }
    return nodes;
}

} // namespace vusk::engine
