/*
 * Holds a run together: it sets up services and types, drives the systems through each frame in a
 * fixed order, and tears everything down again. Work from outside comes in through queued
 * messages, delivered early in a frame, or through TakeReplies between frames. Game callbacks run
 * behind Guarded where an exception should not cut the frame short. s_current is set for the whole
 * life of the engine, since services and the dice are found through it.
 */
#include "engine/Engine.h"

#include "base/Random.h"
#include "engine/Diagnostics.h"
#include "engine/RegisterTypes.h"
#include "engine/Time.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/audio/Playback.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/device/IClock.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"

namespace vusk::engine {
namespace {

Engine* s_current = nullptr;

struct Dice {
    // Both dice come from the one seed, so a run can be repeated, and inverting its bits gives the
    // cosmetic dice a different seed whatever the first is.
    Random game{Engine::Current().Seed()};
    Random cosmetic{~Engine::Current().Seed()};
};

} // namespace

Engine::Engine(EngineSetup setup) : m_seed(setup.seed) {
    if (s_current) {
        throw std::logic_error("Another engine is still running");
    }
    s_current = this;
    Provide<IClock>(std::move(setup.clock));
    Content::Mount(std::move(setup.content), std::move(setup.baked));
    RegisterTypes(Types());
}

Engine::~Engine() {
    // Routines, queued messages and components go before the globals, and the globals before the
    // services, which they may still use while being destroyed.
    Global<Scheduler>().StopAll();
    m_messages.clear();
    Global<Lifecycle>().Abandon();
    DestroyGlobals();
    while (!m_services.empty()) {
        // The service leaves the list before its destructor runs at the end of this pass, so a
        // lookup made from there no longer finds it.
        const auto latest = std::move(m_services.back());
        m_services.pop_back();
    }
    // A service that logged as it went has made a global anew.
    DestroyGlobals();
    s_current = nullptr;
}

Engine& Engine::Current() {
    if (!s_current) {
        throw std::logic_error("No engine is running");
    }
    return *s_current;
}

bool Engine::Exists() {
    return s_current != nullptr;
}

TypeRegistry& Engine::Types() {
    return Global<TypeRegistry>();
}

void Engine::SetService(const std::type_info& type, std::shared_ptr<void> service) {
    // A replacement goes to the end of the list and is therefore released before the services
    // provided earlier.
    std::erase_if(m_services, [&](const auto& entry) { return *entry.first == type; });
    m_services.emplace_back(&type, std::move(service));
}

void* Engine::FindService(const std::type_info& type) const {
    for (const auto& [provided, service] : m_services) {
        if (*provided == type) {
            return service.get();
        }
    }
    return nullptr;
}

void Engine::RunFrame(double step) {
    auto& lifecycle = Global<Lifecycle>();
    auto& scheduler = Global<Scheduler>();

    Global<Time>().Advance(step);
    DeliverMessages();
    Global<Input>().BeginFrame();
    Global<EventSystem>().Process(Global<Input>());

    lifecycle.Start();
    lifecycle.Update();
    scheduler.Resume();
    // Whatever Update or a routine has left waiting for its start gets it before animation,
    // LateUpdate and drawing.
    lifecycle.Start();
    Global<AnimatorSystem>().Update();

    lifecycle.LateUpdate();
    Global<Playback>().Advance(Time::UnscaledDelta());

    Global<CanvasSystem>().Update();

    Guarded("drawing", [] { Global<RenderSystem>().ShowFrame(); });

    scheduler.ResumeAtEndOfFrame();
    lifecycle.DestroyPending();
    EndFrame();
}

void Engine::TakeReplies() {
    if (m_isPaused) {
        return;
    }
    // Replies come first, so that a condition they make true is met in this same call.
    Guarded("taking in replies", [this] { OnRepliesArrived.Raise(); });
    Global<Scheduler>().ResumeMetConditions();
}

void Engine::Post(std::function<void()> message) {
    m_messages.push_back(std::move(message));
}

void Engine::DeliverMessages() {
    // The list is swapped out before the loop. A message posted by a message lands in the new list
    // and waits for the next frame.
    for (const auto& message : std::exchange(m_messages, {})) {
        Guarded("a queued message", message);
    }
}

void Engine::EndFrame() {
    Guarded("the end of the frame", [this] { OnFrameEnded.Raise(); });
}

void Engine::SetFocus(bool hasFocus) {
    if (std::exchange(m_hasFocus, hasFocus) != hasFocus) {
        Lifecycle::Broadcast("OnApplicationFocus",
                             [=](Component& component) { component.OnApplicationFocus(hasFocus); });
        EndFrame();
    }
}

void Engine::SetPaused(bool isPaused) {
    if (std::exchange(m_isPaused, isPaused) != isPaused) {
        Lifecycle::Broadcast("OnApplicationPause",
                             [=](Component& component) { component.OnApplicationPause(isPaused); });
        if (isPaused) {
            Global<Playback>().Suspend();
        }
        EndFrame();
    }
}

void Engine::Quit() {
    // Each of these two calls does nothing if the state already holds, so a paused game is not
    // told of the pause twice.
    SetFocus(false);
    SetPaused(true);
    Lifecycle::Broadcast("OnApplicationQuit", [](Component& component) { component.OnApplicationQuit(); });
    Global<Scheduler>().StopAll();
    Global<Lifecycle>().DestroyEverything();
    EndFrame();
}

void detail::ThrowMissingService(const std::type_info& type) {
    throw std::logic_error("No " + ShortTypeName(type) + " was provided");
}

Random& GameRandom() {
    return Global<Dice>().game;
}

Random& CosmeticRandom() {
    return Global<Dice>().cosmetic;
}

} // namespace vusk::engine
