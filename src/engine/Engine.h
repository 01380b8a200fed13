#pragma once

#include "base/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace vusk {
class Random;
}

namespace vusk::engine {

class IClock;
class IContentSource;
class TypeRegistry;

/// What a run depends on. With the same set-up and the same input, two runs are the same.
struct EngineSetup {
    std::shared_ptr<IClock> clock;
    std::shared_ptr<IContentSource> content; ///< The text that we write.
    std::shared_ptr<IContentSource> baked;   ///< Atlases, sounds and fonts.
    std::uint64_t seed = 1;
};

/// One run of the game: its devices, its scenes and every Global. Only one engine exists at a time.
///
/// The program provides the devices, registers the game's types, loads a scene and calls RunFrame until it is time to
/// Quit. Destroying an engine without Quit is like killing the process: no component hears of it.
class Engine {
public:
    explicit Engine(EngineSetup setup);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Throws when no engine runs.
    static Engine& Current();
    static bool Exists();

    /// Holds the engine's own components already.
    TypeRegistry& Types();

    /// Hands in a device or an outside service, in place of any earlier one. Services outlive the globals.
    template <class Interface>
    void Provide(std::shared_ptr<Interface> service) {
        SetService(typeid(Interface), std::move(service));
    }
    void* FindService(const std::type_info& type) const;

    /// Runs one frame, `step` seconds after the last.
    void RunFrame(double step);

    /// Between two frames, when the device's network has taken in a reply: the request managers read what has
    /// come (`OnRepliesArrived`), and the routines that wait for a condition which has come true go on at once. A
    /// chain of calls, each sent when the one before has answered, then needs no frame for each link. Nothing is
    /// updated, animated or drawn, and no time passes for the game.
    void TakeReplies();

    /// Calls `message` at the start of the next frame. This is how outside services answer.
    void Post(std::function<void()> message);

    bool HasFocus() const { return m_hasFocus; }
    bool IsPaused() const { return m_isPaused; }

    /// Tell every active component when the state changes.
    void SetFocus(bool hasFocus);
    void SetPaused(bool isPaused);

    /// Asks the program to close after this frame.
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    void DeclineQuit() { m_quitRequested = false; }

    /// Ends the run in good order: focus lost, pause, quit, and then everything is destroyed.
    void Quit();

    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond; }

    std::uint64_t Seed() const { return m_seed; }

    /// The moment to flush files. Also raised after a change of focus, a pause and quitting, which no frame may follow.
    Event<> OnFrameEnded;
    Event<> OnLowMemory;
    /// Raised by TakeReplies, for whoever completes requests from the network's transfers.
    Event<> OnRepliesArrived;

private:
    void SetService(const std::type_info& type, std::shared_ptr<void> service);
    void DeliverMessages();
    void EndFrame();

    std::vector<std::pair<const std::type_info*, std::shared_ptr<void>>> m_services;
    std::vector<std::function<void()>> m_messages;
    std::uint64_t m_seed;
    int m_targetFrameRate = 60;
    bool m_hasFocus = true;
    bool m_isPaused = false;
    bool m_quitRequested = false;
};

namespace detail {
[[noreturn]] void ThrowMissingService(const std::type_info& type);
}

/// The device or outside service that was provided for an interface, if any.
template <class Interface>
Interface* FindService() {
    return Engine::Exists() ? static_cast<Interface*>(Engine::Current().FindService(typeid(Interface))) : nullptr;
}

/// As FindService, but throws when there is none.
template <class Interface>
Interface& Service() {
    Interface* service = FindService<Interface>();
    if (!service) {
        detail::ThrowMissingService(typeid(Interface));
    }
    return *service;
}

/// The dice of the rules.
Random& GameRandom();

/// The dice of sounds and visuals, kept apart so that watching a fight cannot change its outcome.
Random& CosmeticRandom();

} // namespace vusk::engine
