/*
 * Builds the table of commands that load a scene, place templates in it, set animator parameters,
 * switch nodes on and off and print the node tree. Each handler reads its arguments from the Call
 * by position. Handlers that change nodes end with Frames() on the driver, while the tree goes
 * straight to the call's stream.
 */
#include "base/Numbers.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "programs/drive/Targets.h"
#include "programs/drive/commands/AllCommands.h"

#include <ostream>

// For looking at a scene or a template by itself while making it.
namespace vusk::drive {

using namespace engine;

namespace {

// Looks for an existing node first, so that repeated spawns share one camera and one canvas;
// "StageCanvas" is made from "stage/StageCanvas" only when the lookup finds nothing.
Node& StageNode(const std::string& name) {
    Node* node = Scenes::FindNode(name);
    return node ? *node : Instantiate(LoadTemplate("stage/" + name));
}

void Spawn(const Call& call) {
    // The table lets spawn in without a game, so it has to start an empty one before touching the
    // scene.
    if (!call.driver.IsRunning()) {
        call.driver.StartEmpty();
    }
    if (Global<RenderSystem>().Cameras().empty()) {
        StageNode("StageCamera");
    }
    const Node& original = LoadTemplate(call.Word(0));
    // A template with a RectTransform but no Canvas of its own goes under the stage canvas; any
    // other gets no parent.
    const bool needsCanvas = original.GetComponent<RectTransform>() && !original.GetComponent<Canvas>();
    Node& node = Instantiate(original, needsCanvas ? &StageNode("StageCanvas") : nullptr);
    if (call.Has(1)) {
        const Vec2 position{static_cast<float>(call.Number(1)), static_cast<float>(call.Number(2))};
        if (needsCanvas) {
            node.GetComponent<RectTransform>()->SetAnchoredPosition(position);
        } else {
            node.SetLocalPosition(position);
        }
    }
    // Multiplies the template's own scale: 2 spawned with SCALE 1.5 ends at 3, and without SCALE
    // it stays 2.
    node.SetLocalScale(node.LocalScale() * static_cast<float>(call.Number(3, 1)));
    call.driver.Frames();
}

void Animate(const Call& call) {
    Animator* animator = FindOne(call.Word(0)).GetComponentInChildren<Animator>();
    if (!animator || !animator->HasParameter(call.Word(1))) {
        throw Failure("there is no animator with that parameter");
    }
    animator->SetInteger(call.Word(1), SaturatingCast<int>(call.Number(2, 1)));
    call.driver.Frames();
}

void Show(const Call& call) {
    Node* node = FindOne(call.Word(0)).Find(call.Word(1));
    if (!node) {
        throw Failure("there is no such child");
    }
    node->SetActive(true);
    call.driver.Frames();
}

void Hide(const Call& call) {
    FindOne(call.Word(0)).SetActive(false);
    call.driver.Frames();
}

void PrintBranch(std::ostream& out, const Node& node, std::size_t depth) {
    // The mark tells the node's own flag, not whether a parent is inactive.
    out << std::string(2 * depth, ' ') << node.Name() << (node.IsActiveSelf() ? ":" : " (inactive):");
    for (const Component* component : node.Components()) {
        out << ' ' << component->GetType().name;
    }
    out << '\n';
    for (const Node* child : node.Children()) {
        PrintBranch(out, *child, depth + 1);
    }
}

void PrintTree(const Call& call) {
    // A given target becomes a list of one, so one loop serves both a single branch and the whole
    // scene.
    for (const Node* root : call.Has(0) ? std::vector{&FindOne(call.Word(0))} : Scenes::Roots()) {
        PrintBranch(call.out, *root, 0);
    }
}

} // namespace

Commands StageCommands() {
    return {
        {.usage = "scene NAME",
         .run = [](const Call& call) { call.driver.StartScene(call.Word(0)); },
         .needsGame = false},
        {.usage = "spawn TEMPLATE [X Y [SCALE]]", .run = Spawn, .needsGame = false},
        {"animate TARGET PARAMETER [VALUE]", Animate},
        {"show TARGET CHILD", Show},
        {"hide TARGET", Hide},
        {"tree [TARGET]", PrintTree},
    };
}

} // namespace vusk::drive
