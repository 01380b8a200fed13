#pragma once

#include "engine/scene/Ref.h"
#include "game/pvp/factions/Faction.h"
#include "game/ui/Popup.h"

#include <string>
#include <vector>

namespace vusk::engine {
class Animator;
}

namespace vusk::game {

class FactionJoinedPopup;
class FactionSelectItem;
class FactionSelectTutorial;

/// The choice of a school: the three schools on a turning stage, one in front at a time, each describing itself. The
/// stage turns first to the school that the server says is badly needed. Joining one plays the celebration, whose
/// end sets the player's school for good.
class FactionSelectPopup final : public Popup {
public:
    static void Describe(engine::Type<FactionSelectPopup>& type);

    void Initialise();
    /// Turns the stage by `step` positions, round the three.
    void RotateFaction(int step);
    void RotateFactionDirect(int position);
    void SelectFaction(Faction faction);
    void JoinFaction(Faction faction);
    void ChooseFaction(Faction faction);
    void ChooseFactionId(int factionId) { ChooseFaction(static_cast<Faction>(factionId)); }
    void ChooseFactionBear() { ChooseFaction(Faction::Tiger); }
    void ChooseFactionCrane() { ChooseFaction(Faction::Crane); }
    void ChooseFactionNull() { ChooseFaction(Faction::Null); }

    int RotationIndex() const { return m_rotationIndex; }
    /// The school in front at a position of the stage.
    static Faction FactionAt(int position);
    const std::vector<engine::Ref<FactionSelectItem>>& Items() const { return m_factionItems; }

    void OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) override;

private:
    void OnCreate() override;
    void InitialiseItems();
    void IdentifyRecruitment();
    FactionSelectItem* ItemOf(Faction faction) const;

    engine::Ref<FactionJoinedPopup> m_factionJoinedPopup;
    engine::Ref<FactionSelectTutorial> m_factionSelectTutorial;
    std::vector<engine::Ref<FactionSelectItem>> m_factionItems;
    std::vector<std::string> m_triggers = {"SetCrane", "SetTiger", "SetMonkey"};
    engine::Ref<engine::Animator> m_stageAnimator;
    int m_rotationIndex = 1;
    bool m_joined = false;
};

} // namespace vusk::game
