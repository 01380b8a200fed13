/*
 * Offers the two schools other than the player's own and starts a raid on the chosen one. Each
 * time the page is enabled, PrepareChoices gives a school to each side and settles pictures, stars
 * and speech. A tap on a side travels through the page's OnItemSelected event back to the
 * listening sides, so that one lights up as the other dims. The attack button then leads to
 * SelectFactionToAttack, which stores the school and hands over to the raiding tab.
 */
#include "game/pvp/factions/views/FactionToAttackSelection.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/pvp/hub/PVPHubRaidingTab.h"
#include "game/rewards/missions/MissionTracker.h"
#include "game/ui/widgets/UIExtensions.h"

namespace vusk::game {

void FactionToAttackSelection::FactionSets::Describe(engine::Type<FactionSets>& type) {
    type.Field("factionOptions", &FactionSets::factionOptions);
}

void FactionToAttackSelection::FactionSets::DisableAll() const {
    for (const FactionVisualElement::Pair& pair : factionOptions) {
        UIExtensions::SetVisible(pair.element, false);
    }
}

// Shows the first picture listed for the school and hides nothing, so callers run DisableAll
// first. A school that is not in the list leaves the pictures as they are.
void FactionToAttackSelection::FactionSets::EnableFaction(Faction faction) const {
    for (const FactionVisualElement::Pair& pair : factionOptions) {
        if (pair.faction == faction) {
            UIExtensions::SetVisible(pair.element, true);
            return;
        }
    }
}

void FactionToAttackSelection::Describe(engine::Type<FactionToAttackSelection>& type) {
    type.Base<PVPTabContent>()
        .Field("leftSetGroup", &FactionToAttackSelection::m_leftSetGroup)
        .Field("rightSetGroup", &FactionToAttackSelection::m_rightSetGroup)
        .Field("pvpHubRaidTab", &FactionToAttackSelection::m_pvpHubRaidTab)
        .Field("leftStar", &FactionToAttackSelection::m_leftStar)
        .Field("rightStar", &FactionToAttackSelection::m_rightStar)
        .Field("oracleSpeech", &FactionToAttackSelection::m_oracleSpeech)
        .Field("topAudioKey", &FactionToAttackSelection::m_topAudioKey)
        .Field("bottomAudioKey", &FactionToAttackSelection::m_bottomAudioKey)
        .Field("leftItem", &FactionToAttackSelection::m_leftItem)
        .Field("rightItem", &FactionToAttackSelection::m_rightItem)
        .Action("SelectFactionToAttack", &FactionToAttackSelection::SelectFactionToAttack)
        .Action("PlayTopSFX", &FactionToAttackSelection::PlayTopSFX)
        .Action("PlayBottomSFX", &FactionToAttackSelection::PlayBottomSFX);
}

std::pair<Faction, Faction> FactionToAttackSelection::Candidates(Faction own) {
    switch (own) {
    case Faction::Tiger: return {Faction::Crane, Faction::Monkey};
    case Faction::Crane: return {Faction::Tiger, Faction::Monkey};
    case Faction::Monkey: return {Faction::Tiger, Faction::Crane};
    default: return {Faction::Null, Faction::Null};
    }
}

// Without standings every school gets 0. GetWhichIsHigher then sees only ties and answers false
// for each of them.
int FactionToAttackSelection::RankOf(Faction faction) const {
    const auto standings = SchoolRankManager::Instance();
    return standings ? standings->GetFactionRank(faction) : 0;
}

// A smaller rank number is the better place, and the school must beat both others outright. With
// ranks 1, 2 and 3 only the school at 1 passes; with 1, 1 and 2 none does. The player's own school
// takes part in the comparison, so neither candidate passes while it leads.
bool FactionToAttackSelection::GetWhichIsHigher(Faction faction) const {
    if (faction == Faction::Null) {
        return false;
    }
    const int own = RankOf(faction);
    bool higher = true;
    for (const Faction other : {Faction::Tiger, Faction::Crane, Faction::Monkey}) {
        if (other != faction && !(own < RankOf(other))) {
            higher = false;
        }
    }
    return higher;
}

// Reads the star node's own switch, which PrepareChoices sets. The star thus doubles as the record
// of which side was pointed out.
bool FactionToAttackSelection::LeftStarShown() const {
    return m_leftStar && m_leftStar->IsActiveSelf();
}

bool FactionToAttackSelection::RightStarShown() const {
    return m_rightStar && m_rightStar->IsActiveSelf();
}

void FactionToAttackSelection::OnEnable() {
    PrepareChoices();
}

// Stars and speech are hidden first, because the later steps read the stars back and one left from
// the last visit would count as a fresh result.
void FactionToAttackSelection::PrepareChoices() {
    UIExtensions::SetVisible(m_leftStar, false);
    UIExtensions::SetVisible(m_rightStar, false);
    UIExtensions::SetVisible(m_oracleSpeech, false);
    const auto factions = FactionsManager::Instance();
    const auto [left, right] = Candidates(factions ? factions->GetFaction() : Faction::Null);
    if (m_leftItem) {
        m_leftItem->SetFaction(left);
    }
    if (m_rightItem) {
        m_rightItem->SetFaction(right);
    }
    // Candidates returns Null for both sides or for neither, so testing the left one covers the
    // right one too.
    if (left != Faction::Null) {
        UIExtensions::SetVisible(m_leftStar, GetWhichIsHigher(left));
        UIExtensions::SetVisible(m_rightStar, GetWhichIsHigher(right));
        m_leftSetGroup.DisableAll();
        m_leftSetGroup.EnableFaction(left);
        m_rightSetGroup.DisableAll();
        m_rightSetGroup.EnableFaction(right);
    }
    const auto attacks = PVPAttackRaidManager::Instance();
    // When neither side leads, for example because the player's own school is first, one star is
    // picked at random as long as IsBotsDone is false.
    if (!LeftStarShown() && !RightStarShown() && attacks && !attacks->IsBotsDone()) {
        UIExtensions::SetVisible(engine::GameRandom().Range(0, 2) == 0 ? m_leftStar : m_rightStar, true);
    }
    // Comes last so that the speech also accompanies a star picked at random.
    UIExtensions::SetVisible(m_oracleSpeech, LeftStarShown() || RightStarShown());
}

// The school is stored before BeginRaid, because that call starts sending the party and the target
// has to be set by then.
void FactionToAttackSelection::SelectFactionToAttack(int factionId) {
    const auto faction = static_cast<Faction>(factionId);
    if (const auto factions = FactionsManager::Instance()) {
        factions->SetRaidFaction(faction);
    }
    if (m_pvpHubRaidTab) {
        m_pvpHubRaidTab->BeginRaid();
    }
    // The mission step counts only if the standings mark the attacked school as uppercat.
    if (const auto standings = SchoolRankManager::Instance(); standings && standings->GetUppercatState(faction)) {
        if (MissionTracker* missions = MissionTracker::Get()) {
            missions->AttackTheLeader();
        }
    }
    // The pictures stay hidden until PrepareChoices runs again.
    m_leftSetGroup.DisableAll();
    m_rightSetGroup.DisableAll();
}

void FactionToAttackSelection::PlayTopSFX() {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(m_topAudioKey);
    }
}

void FactionToAttackSelection::PlayBottomSFX() {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(m_bottomAudioKey);
    }
}

void FactionToAttackItem::Describe(engine::Type<FactionToAttackItem>& type) {
    type.Field("activeColor", &FactionToAttackItem::m_activeColor)
        .Field("inactiveColor", &FactionToAttackItem::m_inactiveColor)
        .Field("image", &FactionToAttackItem::m_image)
        .Field("attackBtn", &FactionToAttackItem::m_attackBtn)
        .Field("factionToAtk", &FactionToAttackItem::m_factionToAtk)
        .Action("OnSelect", &FactionToAttackItem::OnSelect)
        .Action("OnAttack", &FactionToAttackItem::OnAttack);
}

// Nothing is chosen yet, so both sides start in the active colour without an attack button. The
// inactive colour appears only once a side has been tapped.
void FactionToAttackItem::OnEnable() {
    if (m_factionToAtk) {
        m_factionToAtk->OnItemSelected.Add(this, &FactionToAttackItem::OnItemSelected);
    }
    m_isSelected = false;
    UIExtensions::SetVisible(m_attackBtn, false);
    UIExtensions::SetColor(m_image.Get(), m_activeColor);
}

// Undoes the subscription made in OnEnable; otherwise each new enabling would add another one.
void FactionToAttackItem::OnDisable() {
    if (m_factionToAtk) {
        m_factionToAtk->OnItemSelected.RemoveAll(this);
    }
}

// Each listening side gets the same event and compares addresses, so the tapped side selects
// itself and the other one deselects.
void FactionToAttackItem::OnItemSelected(FactionToAttackItem& item) {
    m_isSelected = &item == this;
    UIExtensions::SetVisible(m_attackBtn, m_isSelected);
    UIExtensions::SetColor(m_image.Get(), m_isSelected ? m_activeColor : m_inactiveColor);
}

// Goes through the page instead of lighting this side directly, since the other side must hear of
// the tap to dim itself.
void FactionToAttackItem::OnSelect() {
    if (m_factionToAtk) {
        m_factionToAtk->HighlightFaction(*this);
    }
}

// A side whose school is still Null starts no raid.
void FactionToAttackItem::OnAttack() {
    if (m_factionToAtk && m_faction != Faction::Null) {
        m_factionToAtk->SelectFactionToAttack(static_cast<int>(m_faction));
    }
}

} // namespace vusk::game
