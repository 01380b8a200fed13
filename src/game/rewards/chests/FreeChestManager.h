#pragma once

#include "base/DateTime.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/profile/IProfileDelegate.h"

namespace vusk::game {

/// One chest that the free-chest timer may ready, with its weight in the pick.
class FreeChestDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<FreeChestDefinition>& type);

    std::string ID() const override { return m_chestId; }
    /// Never picked at 0 or below.
    float Weighting() const { return m_weighting; }

private:
    std::string m_chestId;
    float m_weighting = 0;
};

using FreeChestDatabase = SerializableDatabase<FreeChestDefinition>;

/// The free chest: once its cool-down has passed, a chest picked by weight waits to be opened for nothing, and the
/// free-chest area shows an exclamation mark until it is. Opening starts the cool-down again. The clock is the
/// device's wall clock, so a cool-down also runs while the game is closed.
///
/// A new player's first chest comes one cool-down after the first start. The tutorial may ready a chosen chest.
class FreeChestManager final : public engine::Component, public IDataLoadable, public IProfileDelegate {
public:
    static constexpr std::string_view PROFILE_KEY = "vusk:fcm";

    /// 0 while a chest is ready or no cool-down runs.
    double SecondsRemaining() const;
    bool IsChestReady() const { return !m_nextChestId.empty(); }
    const std::string& NextChestId() const { return m_nextChestId; }

    void OpenChest();
    void OpenChestInfo();
    void StartNextTimer();
    std::string GenerateFreeChest() const;
    void ForceNextFreeChest(const std::string& chestId);
    void SetChestAvailable();
    void DebugSetShorterTime();

    void LoadData(IDataLoader& loader) override;
    std::string Id() const override { return "FreeChestManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;

    /// For tests: replaces what a data load would read.
    void UseTable(std::shared_ptr<const FreeChestDatabase> table, int timerSeconds);

private:
    void OnUpdate() override;
    void QueueSave();
    static void Badge(bool ready);

    std::shared_ptr<const FreeChestDatabase> m_freeChestDatabase = std::make_shared<FreeChestDatabase>();
    float m_totalWeighting = 0;
    DateTime m_lastChestCollectedTime = DateTime::MinValue();
    std::string m_nextChestId;
    int m_timerSeconds = 120;
};

} // namespace vusk::game
