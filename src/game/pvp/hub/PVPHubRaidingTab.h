#pragma once

#include "engine/scene/Ref.h"
#include "game/pvp/hub/RaidingTabBase.h"

namespace vusk::game {

class RaiderPicker;

/// The hub's raiding tab: beside the raid-key side that it shares with the event hub, the attack button. It leads an
/// attack from the first tap to the hand-over: the question when an audit is running, the question when no more keys
/// can be earned, the clash of the swords, the party, the school to attack, and then the online hub, which runs the
/// attack.
class PVPHubRaidingTab final : public RaidingTabBase {
public:
    static void Describe(engine::Type<PVPHubRaidingTab>& type);

    RaiderPicker* GetRaiderPicker() const { return m_attackerPicker.Get(); }

    void Initialise() override;
    void Populate() override {}
    void RefreshTabContent() override;

    void _StartRaidClicked();
    void _DefenceButtonClicked() { EnterDefenceSetup(); }
    void _CollectDefenseResultsClicked() { CollectDefenseResults(); }
    void _RaiderPickerReadyClicked();
    void _FactionToAttackSelected() { BeginRaid(); }
    /// Sends the party, once the school to attack is chosen.
    void BeginRaid();

    /// There is a tournament with time left to attack in.
    bool CanStartRaid() const;

protected:
    const LeaderboardEventManagerBase* DefenceResultsManager() const override;

private:
    engine::Routine StartRaid();
    engine::Routine SendParty();

    engine::Ref<RaiderPicker> m_attackerPicker;
    engine::RoutineHandle m_starting;
    bool m_sending = false;
};

} // namespace vusk::game
