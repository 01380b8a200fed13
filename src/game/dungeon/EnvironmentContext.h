#pragma once

#include "base/Enum.h"
#include "base/Event.h"
#include "base/Tracked.h"
#include "game/profile/IProfileDelegate.h"

namespace vusk::game {

/// The dungeon's small shared choices: how many room levels one tap on a buy button purchases.
///
/// Owned by the environment manager, which saves and loads it with its own profile delegate and is queued for saving
/// when the stage changes. A stored stage number that is not a stage reads as X1.
class EnvironmentContext final : public Tracked, public IProfileDelegate {
public:
    /// One, ten or fifty levels a tap, or as many as the gold covers.
    VUSK_NESTED_ENUM(MultiBuyStages, X1, X10, X50, Max);

    static constexpr std::string_view PROFILE_KEY = "vusk:envc";

    /// `owner` is queued for saving when the player changes the stage; without one, the context itself.
    explicit EnvironmentContext(IProfileDelegate* owner = nullptr) : m_owner(owner) {}

    MultiBuyStages MultiBuyStage() const { return m_multiBuyStage; }
    /// The levels a tap buys; 1 at Max, where the buyer counts for itself.
    int MultiBuyValue() const { return m_multiBuyValue; }

    void SetMultiBuyStage(MultiBuyStages stage) { SetMultiBuyStageInternal(stage, false); }
    /// X1, X10, X50, Max, and round again; X1 and Max alone while the game area Multibuy is locked.
    void ToggleMultiBuyStage();
    void SetMultiBuyStageInternal(MultiBuyStages stage, bool isLoadedValue);

    /// Joins and leaves the prestige, which brings every stage but Max back to X1.
    void Initialise();
    void Shutdown();
    void OnPrestige();

    std::string Id() const override { return "EnvironmentContext"; }
    void SaveProfile() override;
    void LoadProfile() override;
    /// Applies the loaded stage and announces it, without queueing a save.
    void PostLoadProfile() override;

    Event<> OnMultiBuyValueChanged;

private:
    IProfileDelegate* m_owner;
    MultiBuyStages m_multiBuyStage = MultiBuyStages::X1;
    int m_multiBuyValue = 1;
};

} // namespace vusk::game
