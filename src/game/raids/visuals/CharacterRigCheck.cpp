/*
 * Goes through the visual table and then the number templates, and hands each template to the
 * check for its kind. The figure, shot and splash checks get their controller through AnimatorNode
 * and judge the states of its first layer; the number check finds its animator itself. The checks
 * only read, and the first fault throws through Refuse, so one run names one fault. Within a check
 * the order counts: later steps dereference what earlier ones have proved to exist.
 */
#include "game/raids/visuals/CharacterRigCheck.h"

#include "engine/animation/AnimationStateComplete.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/Content.h"
#include "engine/scene/Instantiate.h"
#include "game/audio/collection/ACharacterSoundController.h"
#include "game/collectables/characters/CharacterVisualDefinition.h"
#include "game/raids/visuals/CharacterAnimator.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vusk::game {

namespace {

using Controller = engine::AnimatorController;

// Never returns, so the code after a failed test may rely on what was tested. The message reads
// like "Orc: the animator has no controller".
[[noreturn]] void Refuse(std::string_view name, std::string_view problem) {
    throw std::runtime_error(std::string(name) + ": " + std::string(problem));
}

/// The node below the visual root that carries the engine's animator, and its controller.
const engine::Node& AnimatorNode(const engine::Node& root, std::string_view name) {
    const auto* animator = root.GetComponentInChildren<engine::Animator>(engine::Search::All);
    // Only the animator that the search returns is judged: if that one sits on the root, the
    // template is refused even when another sits below.
    if (!animator || &animator->GetNode() == &root) {
        Refuse(name, "the animator belongs on a node below the visual root");
    }
    if (!animator->Controller()) {
        Refuse(name, "the animator has no controller");
    }
    return animator->GetNode();
}

// Picks as CharacterLocators does, by prefix among direct children: "Projectile" and
// "ProjectPoint" both answer to "Project".
bool HasChildStartingWith(const engine::Node& node, std::string_view prefix) {
    return std::ranges::any_of(node.Children(),
                               [prefix](const engine::Node* child) { return child->Name().starts_with(prefix); });
}

bool ReportsItsEnd(const Controller::State& state) {
    const auto reporter = engine::StateBehaviours::Find("AnimationStateComplete");
    return std::ranges::find(state.behaviours, reporter) != state.behaviours.end();
}

} // namespace

void CharacterRigCheck::CheckFigure(const engine::Node& figure, std::string_view name) {
    if (!figure.GetComponent<CharacterAnimator>()) {
        Refuse(name, "the visual root needs a CharacterAnimator");
    }
    const engine::Node& rig = AnimatorNode(figure, name);
    if (!HasChildStartingWith(rig, "Damage") || !HasChildStartingWith(rig, "Project")) {
        Refuse(name, "the animator's node needs the anchors Damage and Projectile");
    }
    const Controller& controller = *rig.GetComponent<engine::Animator>()->Controller();
    for (const char* parameter : CharacterAnimator::PARAMETERS) {
        if (!controller.FindParameter(parameter)) {
            Refuse(name, std::string("the controller lacks the parameter ") + parameter);
        }
    }
    if (!controller.FindParameter("SpecialAttack")) {
        Refuse(name, "the controller lacks the parameter SpecialAttack");
    }
    if (!controller.FindLayer(CharacterAnimator::RAGE_LAYER_NAME)) {
        Refuse(name, "the controller lacks the rage layer Frenzy");
    }
    // The rage layer was found above, so there is at least one layer and front() is valid.
    const Controller::Layer& body = controller.layers.front();
    for (const char* clip : {"Idle", "Walk", "Attack", "SpecialAttack", "Victory", "Death"}) {
        if (!body.FindState(clip)) {
            Refuse(name, std::string("the first layer has no state named as its clip ") + clip);
        }
    }
    const Controller::State& attack = body.states[*body.FindState("Attack")];
    // This function tests Attack by name but not Idle, so the dereference depends on "Idle" being
    // among CharacterAnimator::PARAMETERS, which the first loop checks.
    const int idle = *controller.FindParameter("Idle");
    for (const Controller::Transition& transition : attack.transitions) {
        // One condition on Idle is enough, whatever others stand beside it. Transitions that do
        // not test Idle may still cut the attack short.
        const bool onIdle = std::ranges::any_of(transition.conditions,
                                                [idle](const auto& condition) { return condition.parameter == idle; });
        if (onIdle && !transition.waitsForEnd) {
            Refuse(name, "an Idle must not cut the Attack short: a blow begun is a blow dealt");
        }
    }
}

void CharacterRigCheck::CheckShot(const engine::Node& shot, std::string_view name) {
    const Controller& controller = *AnimatorNode(shot, name).GetComponent<engine::Animator>()->Controller();
    const Controller::Layer& layer = controller.layers.front();
    // Only the first state has to loop, whereas the loop below forbids an end report in every
    // state of the layer.
    if (!layer.states.front().clip.loops) {
        Refuse(name, "a shot's flight loops until the shot arrives");
    }
    for (const Controller::State& state : layer.states) {
        if (ReportsItsEnd(state)) {
            Refuse(name, "a shot's flight never reports an end: the game ends it on arrival");
        }
    }
}

void CharacterRigCheck::CheckImpact(const engine::Node& impact, std::string_view name) {
    const Controller& controller = *AnimatorNode(impact, name).GetComponent<engine::Animator>()->Controller();
    // Only the first state is judged; others in the layer may loop or stay silent.
    const Controller::State& first = controller.layers.front().states.front();
    if (first.clip.loops || !ReportsItsEnd(first)) {
        Refuse(name, "a splash plays once and reports its end");
    }
}

void CharacterRigCheck::CheckNumber(const engine::Node& number, std::string_view name) {
    // Unlike the other templates, a number may carry its animator on its root node.
    const auto* animator = number.GetComponentInChildren<engine::Animator>(engine::Search::All);
    if (!animator || !animator->Controller()) {
        Refuse(name, "a number needs an animator with a controller");
    }
    for (const Controller::State& state : animator->Controller()->layers.front().states) {
        // A looping clip has no end to report, so it needs no closing event.
        if (state.clip.loops) {
            continue;
        }
        const auto& events = state.clip.events;
        // The empty test comes first because back() needs an element. The last event must sit at
        // the clip's end or beyond: for a clip of 0.5, an event at 0.4 is refused and one at 0.5
        // passes.
        if (events.empty() || events.back().action != "FinishedAnimating" || events.back().time < state.clip.length) {
            Refuse(name, "a number's clip ends on FinishedAnimating, which hands it back to its pool");
        }
    }
}

// A sound controller anywhere in the figure settles the matter, and the views are not looked at.
// Without one, each view must carry its own on its top node: one silent or null view among several
// is enough to refuse the figure, while an empty list passes.
void CharacterRigCheck::CheckVoice(const engine::Node& figure, std::span<const engine::Node* const> views,
                                   std::string_view name) {
    if (figure.GetComponentInChildren<ACharacterSoundController>(engine::Search::All)) {
        return;
    }
    for (const engine::Node* view : views) {
        if (!view || !view->GetComponent<ACharacterSoundController>()) {
            Refuse(name, "the figure has no sound controller, and neither has the view " +
                             std::string(view ? view->Name() : "that is missing") + " that wears it");
        }
    }
}

void CharacterRigCheck::Check(const CharacterVisualDatabase& visuals, std::span<const engine::Node* const> views) {
    for (const auto& row : visuals) {
        // A row without a figure template is skipped, not refused.
        if (const engine::Node* figure = row->Template()) {
            CheckFigure(*figure, figure->Name());
            CheckVoice(*figure, views, figure->Name());
        }
        // A shot is asked for only where a splash is named, so that fighters who strike in melee raise no warning.
        if (const engine::Node* impact = row->ProjectileImpactTemplate()) {
            CheckImpact(*impact, impact->Name());
            if (const engine::Node* shot = row->ProjectileTemplate()) {
                CheckShot(*shot, shot->Name());
            }
        }
    }
    constexpr std::string_view NUMBERS = "templates/raids/numbers";
    for (const std::string& document : engine::Content::Documents(NUMBERS)) {
        // Cuts the leading "templates/", since LoadTemplate takes names without it:
        // "templates/raids/numbers/x" becomes "raids/numbers/x".
        const std::string name = document.substr(std::string_view("templates/").size());
        CheckNumber(engine::LoadTemplate(name), name);
    }
}

} // namespace vusk::game
