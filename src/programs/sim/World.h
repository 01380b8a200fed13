#pragma once

#include "base/Tracked.h"
#include "desktop/TemporaryFolder.h"
#include "engine/device/IClock.h"
#include "game/app/managers/ManagerCollection.h"
#include "programs/drive/Driver.h"
#include "programs/sim/LocalServer.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vusk::sim {

/// The whole game, as a player meets it, on a clock and a data folder of its own and with nothing on screen: every
/// manager, the dungeon and its screens, and the tutorials that lead a new profile in. The player acts through the
/// managers and taps what the tutorials point at.
///
/// Online, the game has a server of its own beside it, which the world starts and ends, and whose clock it keeps with
/// the game's; offline, the game plays as a device without a network does.
///
/// Only one world exists at a time, as only one engine does. Every error that the game logs is kept in Errors().
class World final : public Tracked {
public:
    /// Online, the server's clock stands at `serverStartsAt` (Unix seconds) as the game's begins.
    World(std::uint64_t seed, bool online, std::int64_t serverStartsAt);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// One frame of the given length, the clock moving with it.
    void Frame(double seconds);
    /// The window minimised for this long and restored: the game saves, hears nothing, and pays the time away as it
    /// does on a phone.
    void Away(double seconds);
    /// Seconds since the world began.
    double Elapsed();

    /// A tap on the middle of a node, as a finger would give it; false when the node is not on screen.
    bool Tap(const engine::Node& node);
    /// A tap on a node named by its path, or its tail; false when no single one is shown.
    bool Tap(std::string_view target);
    /// Why the last tap on a named node did not go: not shown, out of reach, more than one shown, or the game taking no
    /// input. Empty once a tap has gone.
    const std::string& LastTapRefusal() const { return m_lastTapRefusal; }
    /// The back key, as the player presses it.
    void Back();
    /// While a screen plays something out (the wheel spins, a chest bursts) the game takes no touch, and the back key
    /// would ask whether to leave: the player waits for it to end.
    bool TakesTouches() const;

    /// Throws when the game has no such manager.
    template <class T>
    T& Get() const {
        // A few of the foundation's managers are reached only by their own instance.
        T* manager = nullptr;
        if constexpr (requires { T::Instance(); }) {
            manager = &*T::Instance();
        } else {
            manager = game::ManagerCollection::Get<T>().Get();
        }
        if (!manager) {
            throw std::runtime_error("The simulated game has no " + engine::ShortTypeName(typeid(T)));
        }
        return *manager;
    }

    /// None when the game has no such manager.
    template <class T>
    T* Find() const {
        return game::ManagerCollection::Get<T>().Get();
    }

    const std::vector<std::string>& Errors() const { return m_errors; }

private:
    /// Keeps what the game logged as an error since the last look.
    void TakeErrors();

    desktop::TemporaryFolder m_dataFolder;
    desktop::TemporaryFolder m_serverFolder;
    std::unique_ptr<LocalServer> m_server;
    drive::Driver m_game;
    std::vector<std::string> m_errors;
    std::string m_lastTapRefusal;
};

} // namespace vusk::sim
