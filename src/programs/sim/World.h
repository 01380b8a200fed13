#pragma once

#include "base/Tracked.h"
#include "desktop/TemporaryFolder.h"
#include "engine/Engine.h"
#include "engine/device/IClock.h"
#include "game/app/managers/ManagerCollection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace vusk::sim {

/// The game's rules without a window: the managers of the economy, the collection, the audits and the chests, made
/// from their real templates and tables, on a clock and a data folder of their own. Nothing is drawn; whatever would
/// wait for a screen finds none and goes on, as the game's own managers allow.
///
/// Only one world exists at a time, as only one engine does. Every error that the game logs is kept in Errors().
class World final : public game::IManagerCollection, public Tracked {
public:
    explicit World(std::uint64_t seed);
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// One frame of the given length, the clock moving with it.
    void Frame(double seconds);
    /// The window minimised for this long and restored: the game saves, hears nothing, and pays the time away as it
    /// does on a phone.
    void Away(double seconds);
    /// Seconds since the world began.
    double Elapsed() const { return m_clock->UnixSeconds() - engine::ManualClock::DEFAULT_START; }

    /// Throws when the world has no such manager.
    template <class T>
    T& Get() const {
        T* manager = static_cast<T*>(GetManager(typeid(T)));
        if (!manager) {
            throw std::runtime_error("The simulated game has no " + engine::ShortTypeName(typeid(T)));
        }
        return *manager;
    }

    engine::Component* GetManager(const std::type_info& type) const override;

    const std::vector<std::string>& Errors() const { return m_errors; }

private:
    void Boot();

    desktop::TemporaryFolder m_dataFolder;
    std::shared_ptr<engine::ManualClock> m_clock = std::make_shared<engine::ManualClock>();
    std::unique_ptr<engine::Engine> m_engine;
    engine::Node* m_managers = nullptr;
    std::vector<std::string> m_errors;
    bool m_booted = false;
    /// Every manager is made at the boot and lives as long as the world, so what was found, or not found once the
    /// boot was over, stays so.
    mutable std::unordered_map<std::type_index, engine::Component*> m_found;
};

} // namespace vusk::sim
