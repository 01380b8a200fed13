#pragma once

#include "base/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/app/PrefabPool.h"
#include "game/rewards/presents/BasePresent.h"
#include "game/rewards/presents/PresentDefinition.h"

#include <limits>
#include <memory>
#include <vector>

namespace vusk::game {

class IDataLoader;
class IGameAreaState;

/// The couriers waiting for their next flight.
class PresentPool final : public PrefabPool<BasePresent> {};

/// Decides when and where couriers appear, and makes them. A basic courier is due once enough play time has passed
/// since the last; a rewarded-video delivery once the stored time has come and a video can be watched. The present
/// manager owns it and calls all of it.
class PresentFactory final : public engine::Component {
public:
    static constexpr std::string_view IVIPresentSpawnTime = "PresentFactory.LastIviSpawn";
    static constexpr std::string_view IVIPresentUnlocked = "PresentFactory.IVIUnlocked";

    static void Describe(engine::Type<PresentFactory>& type);

    void LoadData(IDataLoader& loader);
    /// For tests: replaces what a data load would read.
    void UseTables(std::shared_ptr<const PresentDatabase> presents,
                   std::shared_ptr<const PresentSpawningDatabase> spawning);
    void Initialise();
    void Shutdown() {}
    void SaveProfile() const;
    void LoadProfile();
    void PostLoadProfile();

    const PresentDatabase& GetPresentDatabase() const { return *m_database; }
    const PresentSpawningDatabase& SpawningDatabase() const { return *m_spawningDatabase; }

    bool CanSpawnBasicPresent() const { return m_nextBasicSpawnDelta < m_basicSpawnDelta; }
    bool CanSpawnIVIPresent() const;
    bool CanSpawnPresent() const { return CanSpawnBasicPresent() || CanSpawnIVIPresent(); }
    /// Counts play time towards the next basic courier while basic couriers are unlocked.
    void UpdateDelta(double deltaTime);

    /// Sends a basic courier to the location and restarts the basic timer, even when none could be made.
    BasePresent* CreateBasicPresent(int environment, bool forceMove);
    /// One rewarded-video courier for every unlocked location that is not being raided and has none yet.
    bool CreateIVIPresents(std::vector<engine::Ref<BasePresent>>& listToFill, bool forceMove);
    BasePresent* SpawnPresent(PresentDefinition::Type presentType, int environment, bool startActive, float lifeSpan,
                              bool forceMove);
    void InitializeNewPresent(BasePresent& present, PresentDefinition::Type presentType);
    /// A row picked by weight among those of the type that fit `slot` (or any slot, for slot 0), leaving out
    /// `exclude`; null when none fits.
    std::shared_ptr<const PresentDefinition> RandomDefinition(PresentDefinition::Type presentType, int slot,
                                                              const PresentDefinition* exclude);
    bool MeetsSpellConditions(std::string_view iviSpellID) const;

    void ResetIVISpawnTime();
    void OnIVIWatched();
    void DestroyPresent(BasePresent& present);
    void AreaUnlock(const IGameAreaState& state);

    DateTime NextIviSpawnTime() const { return m_nextIviSpawnTime; }
    bool IviUnlocked() const { return m_iviUnlocked; }
    double BasicSpawnDelta() const { return m_basicSpawnDelta; }
    double NextBasicSpawnDelta() const { return m_nextBasicSpawnDelta; }
    /// For tests: makes the next basic courier due now.
    void MakeBasicDue() { m_nextBasicSpawnDelta = m_basicSpawnDelta - 1; }
    /// For tests: makes the next delivery due now.
    void MakeIviDue();

private:
    void OnDestroy() override;
    /// Now plus `seconds`, counted in whole seconds.
    static DateTime AfterWholeSeconds(float seconds);
    void Save() const;

    float m_MinimumZOffset = -50;
    float m_MaximumZOffset = 50;
    float m_MinimumYOffset = -50;
    float m_MaximumYOffset = -45;
    engine::Ref<BasePresent> m_iviCourierPresentTemplate;
    engine::Ref<BasePresent> m_courierPresentTemplate;
    engine::Ref<PresentPool> m_pool;
    PresentFactoryIVIData m_iviSpellData;
    std::shared_ptr<const PresentDatabase> m_database = std::make_shared<PresentDatabase>();
    std::shared_ptr<const PresentSpawningDatabase> m_spawningDatabase = std::make_shared<PresentSpawningDatabase>();
    double m_basicSpawnDelta = 0;
    double m_nextBasicSpawnDelta = std::numeric_limits<double>::max();
    DateTime m_nextIviSpawnTime;
    bool m_iviUnlocked = false;
    bool m_listeningForUnlock = false;
    std::vector<std::shared_ptr<const PresentDefinition>> m_definitionList;
    const IGameAreaState* m_areaState = nullptr;
};

} // namespace vusk::game
