/*
 * Runs the results popup as a sequence of pages, each with a Continue step that reveals a chest
 * and a Claim step that moves on. PopulateSchoolRank fills the schools' page and reveals its lines
 * one by one; its buttons lead through the claim of the school's chest to Populate, which can also
 * be called directly to start on the results page. ContinueClicked then opens the prize panel and
 * ClaimClicked closes the popup. Which page and which button are active is the state that
 * BackPressed reads, so that going back presses the button on show. m_result is carried from page
 * to page, and m_winningFaction, set on the first page, decides fanfare and mission credit later.
 */
#include "game/events/views/TopEmployeeEventResultPopup.h"

#include "base/Format.h"
#include "engine/canvas/Image.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/events/TopEmployeeEvent.h"
#include "game/events/views/LeaderboardEntryPopulator.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/hub/SchoolRankingEntryPopulator.h"
#include "game/rewards/chests/Chest.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/ChestVisualsDatabase.h"
#include "game/rewards/missions/MissionTracker.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseText.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vusk::game {

using namespace UIExtensions;
using Vorlan::Localisation;
using Vorlan::ZVKLog;

namespace {

void PlayResultSound(SFXAudioKey key) {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(key);
    }
}

// Either widget may be null and is then skipped. Without a chest both are hidden, and the text is
// emptied as well, so no name from an earlier chest remains in it.
void ShowChest(engine::Image* icon, Vorlan::SmartText* text, const std::shared_ptr<Chest>& chest) {
    const auto chests = ManagerCollection::Get<ChestManager>();
    const ChestType type = chest ? chest->Definition()->Type() : ChestType::None;
    if (icon) {
        SetVisible(icon, chest != nullptr);
        if (chest && chests) {
            icon->SetSprite(chests->Visuals().GetClosedSpriteForChestType(type));
        }
    }
    if (!text) {
        return;
    }
    SetVisible(text, chest != nullptr);
    const std::string name = chest ? Localisation::Translate(LocalisationStrings::GetChestName(type)) : std::string();
    // The kind of chest stands in the text's own words, which the scene gives it ("{0} Chest"), and follows a change
    // of language; a text with no words of its own shows the kind alone.
    if (auto* words = text->GetComponent<Vorlan::LocaliseText>(); words && chest) {
        // The name goes in as the parameter of the text's own phrase; SetText here would replace
        // the phrase itself.
        words->SetParameters({name});
    } else {
        text->SetText(name);
    }
}

} // namespace

void ResultFactionElement::Describe(engine::Type<ResultFactionElement>& type) {
    type.Field("faction", &ResultFactionElement::faction)
        .Field("icon", &ResultFactionElement::icon)
        .Field("nameKey", &ResultFactionElement::nameKey);
}

void TopEmployeeEventResultPopup::Describe(engine::Type<TopEmployeeEventResultPopup>& type) {
    type.Base<Popup>()
        .Field("standingsPage", &TopEmployeeEventResultPopup::m_standingsPage)
        .Field("resultsPage", &TopEmployeeEventResultPopup::m_resultsPage)
        .Field("factions", &TopEmployeeEventResultPopup::m_factions)
        .Field("schoolRank", &TopEmployeeEventResultPopup::m_schoolRank)
        .Field("rankingSFXs", &TopEmployeeEventResultPopup::m_rankingSFXs)
        .Field("revealInterval", &TopEmployeeEventResultPopup::m_revealInterval)
        .Field("factionChestIcon", &TopEmployeeEventResultPopup::m_factionChestIcon)
        .Field("factionChestText", &TopEmployeeEventResultPopup::m_factionChestText)
        .Field("standingsContinue", &TopEmployeeEventResultPopup::m_standingsContinue)
        .Field("standingsClaim", &TopEmployeeEventResultPopup::m_standingsClaim)
        .Field("resultsContinue", &TopEmployeeEventResultPopup::m_resultsContinue)
        .Field("resultsClaim", &TopEmployeeEventResultPopup::m_resultsClaim)
        .Field("eventName", &TopEmployeeEventResultPopup::m_eventName)
        .Field("topThree", &TopEmployeeEventResultPopup::m_topThree)
        .Field("localRow", &TopEmployeeEventResultPopup::m_localRow)
        .Field("prizeChestIcon", &TopEmployeeEventResultPopup::m_prizeChestIcon)
        .Field("prizeChestText", &TopEmployeeEventResultPopup::m_prizeChestText)
        .Field("tierText", &TopEmployeeEventResultPopup::m_tierText)
        .Field("prizePanel", &TopEmployeeEventResultPopup::m_prizePanel)
        .Field("tutorialCodeCbId", &TopEmployeeEventResultPopup::m_tutorialCodeCbId)
        .Action("ContinueClicked", &TopEmployeeEventResultPopup::ContinueClicked)
        .Action("ClaimClicked", &TopEmployeeEventResultPopup::ClaimClicked)
        .Action("ContinueClickedFromSchoolRank", &TopEmployeeEventResultPopup::ContinueClickedFromSchoolRank)
        .Action("ClaimClickedFromSchoolRank", &TopEmployeeEventResultPopup::ClaimClickedFromSchoolRank);
}

// Added here and removed in OnDisable with the same object and method, so the popup hears of
// tutorial codes only while it is enabled.
void TopEmployeeEventResultPopup::OnEnable() {
    if (const auto tutorials = ManagerCollection::Get<TutorialManager>()) {
        tutorials->tutorialCodeCallback.Add(this, &TopEmployeeEventResultPopup::OnTutorialCode);
    }
}

void TopEmployeeEventResultPopup::OnDisable() {
    if (const auto tutorials = ManagerCollection::Get<TutorialManager>()) {
        tutorials->tutorialCodeCallback.Remove(this, &TopEmployeeEventResultPopup::OnTutorialCode);
    }
}

void TopEmployeeEventResultPopup::OnTutorialCode(std::string_view id) {
    if (id != m_tutorialCodeCbId) {
        return;
    }
    if (MissionTracker* missions = MissionTracker::Get()) {
        missions->TutorialCompleted();
    }
}

float TopEmployeeEventResultPopup::ComputedPercentage(int score, int totalScore) {
    if (totalScore == 0) {
        return 0;
    }
    // The cast keeps this from being an integer division, which would give 0 for every score below
    // the total. A score of 1 in 3 gives 33.3 and so 33. Halves go to the even neighbour in the
    // default rounding mode: 1 in 8 is 12.5 and gives 12, 3 in 8 is 37.5 and gives 38.
    const double fraction = static_cast<double>(score) / totalScore;
    return static_cast<float>(std::nearbyint(fraction * 100)) / 100.0F * 100.0F;
}

std::string TopEmployeeEventResultPopup::FactionChestForRanking(int ranking) {
    switch (ranking) {
    case 1: return "showdown_chest_faction_hyper_1";
    case 2: return "showdown_chest_faction_mega_2";
    case 3: return "showdown_chest_faction_super_3";
    default: return "";
    }
}

// The chest is not made here: this only settles its identifier in m_factionResult, and
// ContinueClickedFromSchoolRank builds the chest from it. Without a SchoolRankManager the page
// stays up with its Continue button, no line is filled and the identifier remains the one that
// came with the event's result.
void TopEmployeeEventResultPopup::PopulateSchoolRank(std::shared_ptr<TopEmployeeResult> result,
                                                     SchoolRankManager::FactionEventResult fer) {
    Hide(m_resultsPage);
    Show(m_standingsPage);
    Show(m_standingsContinue);
    Hide(m_standingsClaim);
    // The results page's buttons wait for their page, so that the schools' page is answered first.
    Hide(m_resultsContinue);
    Hide(m_resultsClaim);
    Hide(m_factionChestIcon);
    PlayResultSound(SFXAudioKey::RaidTournamentResults);
    m_result = std::move(result);
    m_factionResult = std::move(fer);
    const auto standings = SchoolRankManager::Instance();
    if (!standings) {
        return;
    }
    auto copies = standings->GetFactionCopies();
    std::ranges::stable_sort(copies, [](const auto* a, const auto* b) { return a->score > b->score; });
    const int total = standings->TotalFactionScores();
    // Equal scores of 1, 1 and 1 give 33 + 33 + 33 = 99, which sets the leader's flag below.
    // Scores of 336, 336 and 328 give 34 + 34 + 33 = 101, and the flag stays clear, as a surplus
    // is not evened out.
    float sum = 0;
    for (const auto* copy : copies) {
        sum += ComputedPercentage(copy->score, total);
    }
    // Shares rounded each on their own may come to less than a hundred; the leader's line takes what is missing.
    const bool allZero = standings->IsAllZero();
    s_hasUpdatedScores = false;
    // Stops at the shorter of the two lists. An empty slot among the lines is skipped together
    // with its school, so the lines after it still show the school of their own place.
    for (std::size_t x = 0; x < m_schoolRank.size() && x < copies.size(); ++x) {
        if (!m_schoolRank[x]) {
            continue;
        }
        // A school that the popup's list lacks still gets its line with its score, but with an
        // empty crest and name key.
        const ResultFactionElement* element = ElementOf(copies[x]->faction);
        m_schoolRank[x]->Initialize(allZero ? SchoolRankingEntryPopulator::NO_SCORE : copies[x]->score, total,
                                    element ? element->icon : engine::Asset<engine::Sprite>(),
                                    element ? std::string_view(element->nameKey) : std::string_view(),
                                    copies[x]->faction, x == 0 && sum < 100);
    }
    s_hasUpdatedScores = true;
    // Null when there are no schools at all; both later comparisons with the player's school
    // exclude that value.
    m_winningFaction = copies.empty() ? Faction::Null : copies.front()->faction;
    const auto factions = FactionsManager::Instance();
    const Faction own = factions ? factions->GetFaction() : Faction::Null;
    const std::string chest = FactionChestForRanking(standings->GetFactionRank(own));
    // A school placed first to third gets the chest of its place, whatever the event's result
    // named. For another place the identifier from the event's result stays.
    if (!chest.empty()) {
        m_factionResult.itemRewardCode = chest;
    }
    // Started last, because the routine shows the lines filled above and compares the player's
    // school with m_winningFaction.
    StartRoutine(RevealStandingsRoutine());
}

// The pointer leads into m_factions, so it holds only as long as that list is not changed. Null
// means that the school is not listed.
const ResultFactionElement* TopEmployeeEventResultPopup::ElementOf(Faction faction) const {
    const auto found = std::ranges::find(m_factions, faction, &ResultFactionElement::faction);
    return found == m_factions.end() ? nullptr : &*found;
}

engine::Routine TopEmployeeEventResultPopup::RevealStandingsRoutine() {
    // The lowest school first, up to the winner, each with its sound.
    for (auto& line : m_schoolRank) {
        Hide(line);
    }
    // With three lines x runs 2, 1, 0 and the sounds 0, 1, 2, so the first sound belongs to the
    // lowest line and the last to the winner. At the default interval the lines appear after about
    // 0.35, 0.7 and 1.05 seconds. The counter is signed because the loop ends at -1, which an
    // unsigned one would never reach.
    for (int x = static_cast<int>(m_schoolRank.size()) - 1; x >= 0; --x) {
        co_await engine::Seconds(m_revealInterval);
        Show(m_schoolRank[static_cast<std::size_t>(x)]);
        PlayRankingSFX(static_cast<int>(m_schoolRank.size()) - 1 - x);
    }
    const auto factions = FactionsManager::Instance();
    // The test for Null matters when the player has no school and there is no winner either: the
    // two values would be equal and the fanfare would play.
    if (factions && m_winningFaction != Faction::Null && factions->GetFaction() == m_winningFaction) {
        PlayClanNumberOneSFX();
    }
}

void TopEmployeeEventResultPopup::PlayRankingSFX(int index) {
    // An index outside the list is silent, so the scene may give fewer sounds than there are
    // lines.
    if (index >= 0 && index < static_cast<int>(m_rankingSFXs.size())) {
        PlayResultSound(m_rankingSFXs[static_cast<std::size_t>(index)]);
    }
}

void TopEmployeeEventResultPopup::PlayClanNumberOneSFX() {
    const auto factions = FactionsManager::Instance();
    // A missing manager counts as no school and, like any school without a case of its own, gets
    // the general first-place sound.
    switch (factions ? factions->GetFaction() : Faction::Null) {
    case Faction::Tiger: PlayResultSound(SFXAudioKey::ShowdownEnd_RidirovIror_Won); break;
    case Faction::Crane: PlayResultSound(SFXAudioKey::ShowdownEnd_VuderuDudu_Won); break;
    case Faction::Monkey: PlayResultSound(SFXAudioKey::ShowdownEnd_VadizeZove_Won); break;
    default: PlayResultSound(SFXAudioKey::ShowdownEnd_Complete1st); break;
    }
}

// The first of the page's two steps. If the school's prize has been claimed already, it goes
// straight to the results; otherwise it shows the chest and swaps the Continue button for Claim.
void TopEmployeeEventResultPopup::ContinueClickedFromSchoolRank() {
    Tracking::LTEEnd();
    if (m_factionResult.isClaimed) {
        Populate(m_result, false);
        return;
    }
    const auto chests = ManagerCollection::Get<ChestManager>();
    // The chest may end up null, for an empty identifier or a missing manager. The Claim button is
    // shown all the same, and the claim then skips to the results page, so the player is not held
    // here.
    m_factionChest =
        chests && !m_factionResult.itemRewardCode.empty() ? chests->MakeChest(m_factionResult.itemRewardCode) : nullptr;
    ShowChest(m_factionChestIcon.Get(), m_factionChestText.Get(), m_factionChest);
    Hide(m_standingsContinue);
    Show(m_standingsClaim);
    PlayResultSound(SFXAudioKey::UI_Generic_PopupOpen);
}

void TopEmployeeEventResultPopup::ClaimClickedFromSchoolRank() {
    // The claim waits for an answer over several frames; the flag keeps a second press in that
    // time from starting a second claim.
    if (!m_claimingFaction) {
        StartRoutine(ClaimFactionChestRoutine());
    }
}

engine::Routine TopEmployeeEventResultPopup::ClaimFactionChestRoutine() {
    m_claimingFaction = true;
    // With this button hidden, BackPressed could no longer tell a running claim from a page not
    // yet continued, which is why it tests m_claimingFaction first.
    Hide(m_standingsClaim);
    const auto standings = SchoolRankManager::Instance();
    if (m_factionChest && standings && m_result && m_result->Event) {
        // The chest comes only once the server says the school's prize is this player's, so a declined retry or a
        // second showing pays nothing.
        auto claimed = std::make_shared<bool>(false);
        // The answer comes back through the shared flag. It starts false, so a claim that ends
        // without setting it counts as refused. Both sides own the flag, which keeps it alive for
        // as long as either needs it.
        co_await standings->ClaimFactionEventReward(m_result->Event->ID, claimed);
        if (*claimed) {
            // Noted before the chest is opened, and even if there is no ChestRewardManager to open
            // it, so ContinueClickedFromSchoolRank would no longer offer this chest.
            m_factionResult.isClaimed = true;
            if (const auto flow = ManagerCollection::Get<ChestRewardManager>()) {
                co_await flow->ObtainChestRoutine(m_factionChest, EconomyTracking::Context::PvP_Event, nullptr, false);
            }
        }
    }
    // Reached after a refused claim and without a chest as well. The flag must fall, or
    // BackPressed would go on swallowing every press on the results page.
    m_claimingFaction = false;
    Populate(m_result, false);
}

// Sets every page and button itself, since it may follow the schools' page or be the first call on
// the popup. fromPVEEvent is kept for ContinueClicked, which looks up chests of such events in a
// second way.
void TopEmployeeEventResultPopup::Populate(std::shared_ptr<TopEmployeeResult> result, bool fromPVEEvent) {
    Show(m_resultsPage);
    Hide(m_standingsPage);
    Hide(m_standingsContinue);
    Hide(m_standingsClaim);
    Show(m_resultsContinue);
    Show(m_resultsClaim);
    Hide(m_prizePanel);
    m_fromPVEEvent = fromPVEEvent;
    const auto factions = FactionsManager::Instance();
    // Without an earlier PopulateSchoolRank m_winningFaction is still Null, so a popup that starts
    // on this page credits no school's win.
    if (factions && m_winningFaction != Faction::Null && factions->GetFaction() == m_winningFaction) {
        if (MissionTracker* missions = MissionTracker::Get()) {
            missions->FactionWins();
        }
    }
    PlayResultSound(SFXAudioKey::RaidTournamentResults);
    if (!result) {
        ZVKLog::Error("No results are ready! Why did this popup get shown?");
        CloseNow();
        return;
    }
    // Marked before the move, after which the local pointer is empty. The mark lands on the shared
    // object, so the other holders of this result see it too.
    result->Displayed = true;
    m_result = std::move(result);
    if (m_eventName && m_result->Event) {
        m_eventName->SetText(Localisation::Translate(m_result->Event->LeaderboardName));
    }
    if (m_localRow) {
        Show(m_localRow);
        // The row is handed a pointer into m_result, as are the best three below; the popup's own
        // share in the result keeps those entries alive.
        m_localRow->Populate(&m_result->UserScore);
    }
    PopulateTopThree(m_result->TopScores, m_topThree);
}

// Views beyond the rows are hidden and rows beyond the views are left out: two rows for three
// views fill the first two and hide the third.
void TopEmployeeEventResultPopup::PopulateTopThree(const std::vector<LeaderboardEntry>& rows,
                                                   const std::vector<engine::Ref<LeaderboardEntryPopulator>>& views) {
    for (std::size_t k = 0; k < views.size(); ++k) {
        if (!views[k]) {
            continue;
        }
        const bool shown = k < rows.size();
        SetVisible(views[k], shown);
        if (shown) {
            views[k]->Populate(&rows[k]);
        }
    }
}

// Reveals the prize on the results page. The visible prize panel is also what makes BackPressed
// choose ClaimClicked from then on.
void TopEmployeeEventResultPopup::ContinueClicked() {
    if (!m_result) {
        return;
    }
    const auto chests = ManagerCollection::Get<ChestManager>();
    const std::string& id = m_result->Reward.ChestReward;
    // This chest is only for display: ShowChest takes its type from it, and it is dropped when the
    // method returns. It stays null if no definition is found, and then the panel opens with the
    // tier's name but no chest.
    std::shared_ptr<Chest> chest;
    if (chests && !id.empty()) {
        // The identifier as given has precedence. Only for a result populated with fromPVEEvent is
        // the form without the suffix tried, and for that too the definition is checked before a
        // chest is made.
        if (chests->GetChestDefinition(id)) {
            chest = chests->MakeChest(id);
        } else if (m_fromPVEEvent && chests->GetChestDefinition(StripRewardSuffix(id))) {
            ZVKLog::Warning("No chest {0}; trying it without its prize suffix", id);
            chest = chests->MakeChest(StripRewardSuffix(id));
        }
    }
    Show(m_prizePanel);
    ShowChest(m_prizeChestIcon.Get(), m_prizeChestText.Get(), chest);
    if (m_tierText) {
        m_tierText->SetText(
            Localisation::Translate(LocalisationStrings::GetTournamentTierName(m_result->UserScore.Tier)));
    }
    PlayResultSound(SFXAudioKey::UI_Generic_PopupOpen);
}

void TopEmployeeEventResultPopup::ClaimClicked() {
    Close();
}

// Every path returns true, so the popup is never left by going back alone; a press does what the
// button on show would do. The order of the tests matters: first a running claim, then the
// schools' page, then the prize panel.
bool TopEmployeeEventResultPopup::BackPressed() {
    // While the school's chest is being claimed, the page has no button to press.
    if (m_claimingFaction) {
        return true;
    }
    if (m_standingsPage && m_standingsPage->IsActive()) {
        // An active Claim button means that the chest has been revealed; otherwise the page is
        // still at its Continue step, and going back reveals the chest or, if it is already
        // claimed, opens the results.
        if (m_standingsClaim && m_standingsClaim->IsActive()) {
            ClaimClickedFromSchoolRank();
        } else {
            ContinueClickedFromSchoolRank();
        }
        return true;
    }
    if (m_prizePanel && m_prizePanel->IsActive()) {
        ClaimClicked();
    } else {
        ContinueClicked();
    }
    return true;
}

} // namespace vusk::game
