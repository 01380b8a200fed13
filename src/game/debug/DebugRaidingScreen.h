#pragma once

#include "engine/routine/Routine.h"
#include "game/debug/DebugMenuTab.h"
#include "game/gameserver/EventData.h"

#include <optional>
#include <vector>

namespace vusk::engine {
class InputField;
class Node;
class Text;
} // namespace vusk::engine
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class ZVKButton;

/// One pass of the server's matchmaking: whom it weighed, with filters and an order, folded away until asked for.
class DebugMatchMakingItem final : public engine::Component {
public:
    VUSK_NESTED_ENUM(SortOptions, Rank, Level, ID, Alias, RaidedMessages);
    using Candidates = std::vector<EventData::ConsideredMatch>;

    static void Describe(engine::Type<DebugMatchMakingItem>& type);

    void Initialize(Candidates list, std::optional<Candidates> nextList, int pass);
    bool IsInNextList(std::int64_t id) const;
    /// The pass's candidates in the order that the sort button last gave them.
    const Candidates& List() const { return m_list; }

    void ToggleButtonPressed();
    void SortButtonPressed();
    void ChangeSort(bool increment);
    void FilterButtonPressed();
    void ShowBotsButtonPressed();
    void ShowHumansButtonPressed();
    void ShowNotInNextListButtonPressed();
    void AscendingButtonPressed();

private:
    void Populate();
    std::string CandidateText(const EventData::ConsideredMatch& candidate) const;

    engine::Ref<ZVKButton> m_toggleButton;
    engine::Ref<Vorlan::SmartText> m_passText;
    engine::Ref<Vorlan::SmartText> m_passTypeText;
    engine::Ref<Vorlan::SmartText> m_passOpponentsText;
    engine::Ref<Vorlan::SmartText> m_sortText;
    engine::Ref<engine::Text> m_contentText;
    engine::Ref<engine::Text> m_breakdownText;
    engine::Ref<engine::Node> m_contentContainer;
    engine::Ref<ZVKButton> m_showBotsButton;
    engine::Ref<ZVKButton> m_showHumansButton;
    engine::Ref<ZVKButton> m_showNotInNextListButton;
    engine::Ref<ZVKButton> m_ascendingButton;
    engine::Ref<engine::InputField> m_filterIDField;

    Candidates m_list;
    std::optional<Candidates> m_nextList;
    int m_pass = 0;
    SortOptions m_sort = SortOptions::Rank;
    std::string m_filterID;
};

/// Audits and attacks by hand: an audit at a chosen location and sequence, experience, the countdown to the next
/// audit and the standing in the tournament, its tier chest, and a matchmaking whose passes it shows.
class DebugRaidingScreen final : public DebugMenuTab {
public:
    static void Describe(engine::Type<DebugRaidingScreen>& type);

    void SaveProfile() override;
    void LoadProfile() override;

    void StartRaid();
    void ChangeLocationIndex(bool increment);
    void ChangeSequenceIndex(bool increment);
    void AddXP();
    void ClaimLeaderboardReward();
    void MatchMakeButtonPressed();
    /// Opens the plain party choice, which goes straight into an attack.
    void OpenRaiderSelect();
    /// Shows a view for each pass of the last matchmaking.
    void RefreshMatchMaking();

private:
    void OnUpdate() override;
    engine::Routine MatchMake();
    void CloseMenu();

    engine::Ref<Vorlan::SmartText> m_nextRaidText;
    engine::Ref<engine::Text> m_tournamentText;
    engine::Ref<engine::InputField> m_locationIndexInput;
    engine::Ref<engine::InputField> m_sequenceIndexInput;
    engine::Ref<engine::InputField> m_xpAmountInput;
    engine::Ref<DebugMatchMakingItem> m_matchMakingElementTemplate;
    engine::Ref<engine::Node> m_matchMakingContainer;
    std::vector<engine::Ref<DebugMatchMakingItem>> m_matchMakingItems;
};

} // namespace vusk::game
