#pragma once

#include "engine/scene/Component.h"
#include "game/app/managers/IUpdatable.h"
#include "game/spells/EnvironmentalSpellData.h"

#include <vector>

namespace vusk::game {

class Raid;

/// Runs the spells that the dungeon itself casts during raids, as set in the scene. It waits for the dungeon view to
/// be built, then makes each row's spell and from then on lets every raid start and end decide whether each spell
/// runs; between raids the spells' clocks move with the game's.
class EnvironmentalEffectsManager final : public engine::Component, public IUpdatable {
public:
    static void Describe(engine::Type<EnvironmentalEffectsManager>& type);

    void UpdateTime(double deltaTime) override;
    void AddTime(double deltaTime) override;

    const std::vector<EnvironmentalSpellData>& Rows() const { return m_envSpellList; }
    /// Whether the rows have been initialised.
    bool IsInitialised() const { return m_initialised; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine InitialiseWhenDungeonIsReady();
    void Initialise();
    void RaidStarted(Raid& raid);
    void RaidEnded(Raid& raid);

    std::vector<EnvironmentalSpellData> m_envSpellList;
    bool m_initialised = false;
};

} // namespace vusk::game
