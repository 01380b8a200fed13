#pragma once

#include "base/Event.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/SingletonInstance.h"
#include "game/dungeon/EnvironmentContext.h"
#include "game/profile/IProfileDelegate.h"

namespace vusk::game {

class AudioProducer;

/// Builds and shows the dungeon, one location at a time. The game scene holds it, and App starts it once the profile
/// has been loaded.
class EnvironmentManager final : public SingletonInstance<EnvironmentManager>,
                                 public IInitialised,
                                 public IProfileDelegate {
public:
    // TODO(dungeon): there is no dungeon yet.
    int CurrentEnvironmentIndex() const { return 0; }
    AudioProducer* TopSoundController() const { return nullptr; }
    EnvironmentContext& Context() { return m_context; }
    /// Scrolls the view to a room; -1 is the top of the location.
    void LerpToRoom(int /*roomIndex*/) {}
    void ChangeEnvironment(int /*index*/, bool /*instant*/) {}
    /// Moves the view to a room at once; room -1 is the top floor.
    void JumpToRoom(int /*roomIndex*/) {}

    void Initialise() override { m_context.Initialise(); }
    void Shutdown() override { m_context.Shutdown(); }

    std::string Id() const override { return "EnvironmentManager"; }
    void SaveProfile() override { m_context.SaveProfile(); }
    void LoadProfile() override { m_context.LoadProfile(); }
    void PostLoadProfile() override { m_context.PostLoadProfile(); }

    Event<> OnEnvironmentIndexChanged;

private:
    EnvironmentContext m_context;
};

} // namespace vusk::game
