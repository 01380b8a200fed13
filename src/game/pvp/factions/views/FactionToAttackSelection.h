#pragma once

#include "base/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "game/audio/SFXAudioKey.h"
#include "game/pvp/factions/FactionVisualElement.h"
#include "game/pvp/hub/PVPTabContent.h"

#include <vector>

namespace vusk::engine {
class Image;
}

namespace vusk::game {

class FactionToAttackItem;
class PVPHubRaidingTab;
class SchoolRankManager;

/// The hub's page on which the player chooses which of the two other schools to raid. A star and the oracle's words
/// point at the leading school; the chosen school is the one matchmaking looks for.
class FactionToAttackSelection final : public PVPTabContent {
public:
    /// The pictures of one side, one per school.
    struct FactionSets {
        static void Describe(engine::Type<FactionSets>& type);

        std::vector<FactionVisualElement::Pair> factionOptions;

        void DisableAll() const;
        void EnableFaction(Faction faction) const;
    };

    static void Describe(engine::Type<FactionToAttackSelection>& type);

    /// The two schools that the player may raid, the lower one first; Null for both without a school of one's own.
    static std::pair<Faction, Faction> Candidates(Faction own);

    void PrepareChoices();
    int tigerScoreRank() const { return RankOf(Faction::Tiger); }
    int craneScoreRank() const { return RankOf(Faction::Crane); }
    int monkeyScoreRank() const { return RankOf(Faction::Monkey); }
    /// Whether the school's place is better than each of the two others'.
    bool GetWhichIsHigher(Faction faction) const;
    void HighlightFaction(FactionToAttackItem& item) { OnItemSelected.Raise(item); }
    void SelectFactionToAttack(int factionId);
    void PlayTopSFX();
    void PlayBottomSFX();

    bool LeftStarShown() const;
    bool RightStarShown() const;

    Event<FactionToAttackItem&> OnItemSelected;

private:
    void OnEnable() override;
    int RankOf(Faction faction) const;

    FactionSets m_leftSetGroup;
    FactionSets m_rightSetGroup;
    engine::Ref<PVPHubRaidingTab> m_pvpHubRaidTab;
    engine::Ref<engine::Node> m_leftStar;
    engine::Ref<engine::Node> m_rightStar;
    engine::Ref<engine::Node> m_oracleSpeech;
    SFXAudioKey m_topAudioKey = SFXAudioKey::UI_Generic_PopupOpen;
    SFXAudioKey m_bottomAudioKey = SFXAudioKey::UI_Generic_PopupOpen;
    engine::Ref<FactionToAttackItem> m_leftItem;
    engine::Ref<FactionToAttackItem> m_rightItem;
};

/// One side of the faction-to-attack page: tapping it lights it and shows its attack button.
class FactionToAttackItem final : public engine::Component {
public:
    static void Describe(engine::Type<FactionToAttackItem>& type);

    void OnSelect();
    /// Raids the school that this side shows.
    void OnAttack();
    void SetFaction(Faction faction) { m_faction = faction; }
    Faction GetFaction() const { return m_faction; }
    bool IsSelected() const { return m_isSelected; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnItemSelected(FactionToAttackItem& item);

    engine::Color m_activeColor;
    engine::Color m_inactiveColor{0.6F, 0.6F, 0.7F, 1};
    engine::Ref<engine::Image> m_image;
    engine::Ref<engine::Node> m_attackBtn;
    engine::Ref<FactionToAttackSelection> m_factionToAtk;
    bool m_isSelected = false;
    Faction m_faction = Faction::Null;
};

} // namespace vusk::game
