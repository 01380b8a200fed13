/*
 * Shows how opponents for an attack were chosen, and starts raids, adds experience and claims
 * tournament rewards by hand. A press on the match button runs a routine that waits for the
 * matchmaking and then rebuilds one item for each pass the raid manager recorded. Every item gets
 * its own copy of its pass and of the next one, so that it can sort, filter and mark who dropped
 * out without touching the manager's lists. The tab's input fields hold the raid's settings as
 * text, and that same text is what is saved and loaded.
 */
#include "game/debug/DebugRaidingScreen.h"

#include "base/Culture.h"
#include "base/Format.h"
#include "base/Strings.h"
#include "engine/canvas/text/Text.h"
#include "engine/canvas/widgets/InputField.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/debug/DebugWidgets.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/TopEmployeeEvent.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/raids/AuditManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

using Candidate = EventData::ConsideredMatch;

// Saving and loading meet under this key, so both must go on using it.
constexpr const char* STORE_KEY = "DebugRaiding";

int LevelOf(const Candidate& candidate) {
    // Candidates without user data get -1, which puts them before all levels from 0 up when sorted
    // by level.
    return candidate.u ? candidate.u->level : -1;
}

bool IsBot(const Candidate& candidate) {
    return candidate.bot_type != BotType::NoType;
}

} // namespace

// --- A pass

void DebugMatchMakingItem::Describe(engine::Type<DebugMatchMakingItem>& type) {
    type.Field("toggleButton", &DebugMatchMakingItem::m_toggleButton)
        .Field("passText", &DebugMatchMakingItem::m_passText)
        .Field("passTypeText", &DebugMatchMakingItem::m_passTypeText)
        .Field("passOpponentsText", &DebugMatchMakingItem::m_passOpponentsText)
        .Field("sortText", &DebugMatchMakingItem::m_sortText)
        .Field("contentText", &DebugMatchMakingItem::m_contentText)
        .Field("breakdownText", &DebugMatchMakingItem::m_breakdownText)
        .Field("contentContainer", &DebugMatchMakingItem::m_contentContainer)
        .Field("showBotsButton", &DebugMatchMakingItem::m_showBotsButton)
        .Field("showHumansButton", &DebugMatchMakingItem::m_showHumansButton)
        .Field("showNotInNextListButton", &DebugMatchMakingItem::m_showNotInNextListButton)
        .Field("ascendingButton", &DebugMatchMakingItem::m_ascendingButton)
        .Field("filterIDField", &DebugMatchMakingItem::m_filterIDField)
        .Action("ToggleButtonPressed", &DebugMatchMakingItem::ToggleButtonPressed)
        .Action("SortButtonPressed", &DebugMatchMakingItem::SortButtonPressed)
        .Action("ChangeSort", &DebugMatchMakingItem::ChangeSort)
        .Action("FilterButtonPressed", &DebugMatchMakingItem::FilterButtonPressed)
        .Action("ShowBotsButtonPressed", &DebugMatchMakingItem::ShowBotsButtonPressed)
        .Action("ShowHumansButtonPressed", &DebugMatchMakingItem::ShowHumansButtonPressed)
        .Action("ShowNotInNextListButtonPressed", &DebugMatchMakingItem::ShowNotInNextListButtonPressed)
        .Action("AscendingButtonPressed", &DebugMatchMakingItem::AscendingButtonPressed);
}

// Both lists are taken by value and moved in, so the item owns them and sorting changes nothing
// outside. A missing next list marks the last pass. The switch is turned off first, so Populate
// draws the item folded.
void DebugMatchMakingItem::Initialize(Candidates list, std::optional<Candidates> nextList, int pass) {
    m_list = std::move(list);
    m_nextList = std::move(nextList);
    m_pass = pass;
    SetSwitch(m_toggleButton, false);
    Populate();
}

bool DebugMatchMakingItem::IsInNextList(std::int64_t id) const {
    // The last pass has nothing to be compared with, so there everyone counts as kept and nobody
    // is greyed out. Otherwise this is a linear search by ID, made at least once for each
    // candidate shown.
    return !m_nextList ||
           std::ranges::any_of(*m_nextList, [id](const Candidate& candidate) { return candidate.id == id; });
}

void DebugMatchMakingItem::ToggleButtonPressed() {
    FlipSwitch(m_toggleButton);
    Populate();
}

void DebugMatchMakingItem::ChangeSort(bool increment) {
    const std::vector<SortOptions> options = EnumValues<SortOptions>();
    // The distance from the beginning turns the current order into a position, which Stepped then
    // moves by one. Only the name of the order changes here; the list keeps its sequence until
    // SortButtonPressed.
    const auto at = std::ranges::find(options, m_sort) - options.begin();
    m_sort = options[DebugMenuTab::Stepped(static_cast<int>(at), static_cast<int>(options.size()), increment)];
    Populate();
}

// Sorts the item's own list in place, so the new sequence stays for every later Populate and is
// the starting point of the next sort.
void DebugMatchMakingItem::SortButtonPressed() {
    const auto key = [this](const Candidate& left, const Candidate& right) {
        switch (m_sort) {
        case SortOptions::Level: return LevelOf(left) < LevelOf(right);
        case SortOptions::ID: return left.id < right.id;
        case SortOptions::Alias: return left.alias < right.alias;
        case SortOptions::RaidedMessages: return left.MessageCount < right.MessageCount;
        // Leaves the switch for the comparison by rank below, which also answers for a value
        // without a case, so the function returns something on every path.
        case SortOptions::Rank: break;
        }
        return left.rank < right.rank;
    };
    // Stable, so equal candidates keep their earlier sequence: sorting by rank and then by level
    // leaves each level ordered by rank.
    std::ranges::stable_sort(m_list, key);
    // Descending order is the finished list turned round, which also turns round equal candidates:
    // levels 3, 5, 5 of A, B, C become C, B, A.
    if (IsSwitchedOn(m_ascendingButton)) {
        std::ranges::reverse(m_list);
    }
    Populate();
}

void DebugMatchMakingItem::FilterButtonPressed() {
    // The field is read only on this press, so typing alone changes nothing. Surrounding spaces
    // are cut off, and an empty filter lets every ID through.
    m_filterID = std::string(Trim(InputText(m_filterIDField)));
    Populate();
}

void DebugMatchMakingItem::ShowBotsButtonPressed() {
    FlipSwitch(m_showBotsButton);
    Populate();
}

void DebugMatchMakingItem::ShowHumansButtonPressed() {
    FlipSwitch(m_showHumansButton);
    Populate();
}

void DebugMatchMakingItem::ShowNotInNextListButtonPressed() {
    FlipSwitch(m_showNotInNextListButton);
    Populate();
}

void DebugMatchMakingItem::AscendingButtonPressed() {
    // The direction is read at the next sort, so nothing on screen depends on it yet and no
    // Populate is needed.
    FlipSwitch(m_ascendingButton);
}

// The user data is tested before each use. Where it is missing, the level reads "null" and the
// monsters read "bot"; that last word follows from the missing data and not from the bot type,
// which has its own line.
std::string DebugMatchMakingItem::CandidateText(const Candidate& candidate) const {
    return Format("{0}:\n\tTier {1}\n\tRank {2}\n\tUser Level {3}\n\tScore {4}\n\tID {5}\n\tBotType {6}\n\t"
                  "Raided Messages {7}\n\tMonsters In Dungeon: {8}",
                  candidate.alias, candidate.Tier, candidate.rank,
                  candidate.u ? std::to_string(candidate.u->level) : std::string("null"), candidate.score, candidate.id,
                  ToString(candidate.bot_type), candidate.MessageCount,
                  candidate.u ? std::to_string(candidate.u->mon.size()) : std::string("bot"));
}

// Draws the whole item from its lists, filter and switches. Handlers can therefore change one of
// these and call it without saying what changed. The texts are also rebuilt while the item is
// folded.
void DebugMatchMakingItem::Populate() {
    if (m_contentContainer) {
        m_contentContainer->SetActive(IsSwitchedOn(m_toggleButton));
    }
    // The place in this array is the number of the pass, so the order must follow that of the
    // recorded passes. Numbers outside it, such as 5, are shown as a dash.
    static constexpr const char* PASS_TYPES[] = {
        "All Users in range", "Valid Users in range", "Valid Users of same level or in level range",
        "Valid Users of same level or in level range second pass", "Valid Opponents around Player"};
    ShowText(m_passText, "Pass: " + std::to_string(m_pass));
    ShowText(m_passTypeText,
             m_pass >= 0 && m_pass < static_cast<int>(std::size(PASS_TYPES)) ? PASS_TYPES[m_pass] : "-");
    ShowText(m_passOpponentsText, Format("Opponents: {0}", m_list.size()));
    ShowText(m_sortText, ToString(m_sort));

    // An ordered map, so the breakdown rises by level: levels 7, 3, 7 give "Level 3: x1" and then
    // "Level 7: x2". Candidates without user data are not counted, so the counts can add up to
    // less than the number of opponents above.
    std::map<int, int> levels;
    for (const Candidate& candidate : m_list) {
        if (candidate.u) {
            ++levels[candidate.u->level];
        }
    }
    std::string breakdown;
    for (const auto& [level, count] : levels) {
        breakdown += Format("Level {0}: x{1}\n", level, count);
    }
    // One line for every candidate, in the list's present sequence, whatever the filter and the
    // switches say.
    for (const Candidate& candidate : m_list) {
        breakdown += Format("Rank {0}\n", candidate.rank);
    }
    ShowText(m_breakdownText, breakdown);

    std::string content = "\n";
    for (const Candidate& candidate : m_list) {
        // A candidate must pass all four tests. The filter matches any part of the ID's digits, so
        // "12" finds 5123. Each of the three switches, when on, takes its own group out of the
        // text: bots, humans, or those missing from the next list.
        const bool shown = (m_filterID.empty() || std::to_string(candidate.id).find(m_filterID) != std::string::npos) &&
                           !(IsBot(candidate) && IsSwitchedOn(m_showBotsButton)) &&
                           !(!IsBot(candidate) && IsSwitchedOn(m_showHumansButton)) &&
                           !(!IsInNextList(candidate.id) && IsSwitchedOn(m_showNotInNextListButton));
        if (shown) {
            // Those whom the next pass no longer holds are written in the Stone colour, which
            // shows where a candidate dropped out.
            content += IsInNextList(candidate.id) ? CandidateText(candidate) + "\n"
                                                  : "<color=Stone>" + CandidateText(candidate) + "</color>\n";
        }
    }
    ShowText(m_contentText, content);
}

// --- The tab

void DebugRaidingScreen::Describe(engine::Type<DebugRaidingScreen>& type) {
    type.Field("nextRaidText", &DebugRaidingScreen::m_nextRaidText)
        .Field("tournamentText", &DebugRaidingScreen::m_tournamentText)
        .Field("locationIndexInput", &DebugRaidingScreen::m_locationIndexInput)
        .Field("sequenceIndexInput", &DebugRaidingScreen::m_sequenceIndexInput)
        .Field("xpAmountInput", &DebugRaidingScreen::m_xpAmountInput)
        .Field("matchMakingElementTemplate", &DebugRaidingScreen::m_matchMakingElementTemplate)
        .Field("matchMakingContainer", &DebugRaidingScreen::m_matchMakingContainer)
        .Action("StartRaid", &DebugRaidingScreen::StartRaid)
        .Action("ChangeLocationIndex", &DebugRaidingScreen::ChangeLocationIndex)
        .Action("ChangeSequenceIndex", &DebugRaidingScreen::ChangeSequenceIndex)
        .Action("AddXP", &DebugRaidingScreen::AddXP)
        .Action("ClaimLeaderboardReward", &DebugRaidingScreen::ClaimLeaderboardReward)
        .Action("MatchMakeButtonPressed", &DebugRaidingScreen::MatchMakeButtonPressed)
        .Action("OpenRaiderSelect", &DebugRaidingScreen::OpenRaiderSelect);
}

// Stores the fields' raw text, not parsed numbers, so an empty or half-typed entry comes back as
// it was. The old entries are cleared first, and the batch has to be closed with FinishBulk.
void DebugRaidingScreen::SaveProfile() {
    const auto stored = Vorlan::KeyValueStorage::GrabDictionary(STORE_KEY);
    stored->BulkClear();
    stored->BulkSet("Location", InputText(m_locationIndexInput));
    stored->BulkSet("Sequence", InputText(m_sequenceIndexInput));
    stored->BulkSet("XpAmount", InputText(m_xpAmountInput));
    stored->FinishBulk();
}

// When nothing was ever stored the fields are left alone; when only one entry is missing, its
// field becomes "0".
void DebugRaidingScreen::LoadProfile() {
    const auto stored = Vorlan::KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(STORE_KEY);
    if (!stored) {
        return;
    }
    SetInputText(m_locationIndexInput, Vorlan::SafeGet<std::string>(stored, "Location", "0"));
    SetInputText(m_sequenceIndexInput, Vorlan::SafeGet<std::string>(stored, "Sequence", "0"));
    SetInputText(m_xpAmountInput, Vorlan::SafeGet<std::string>(stored, "XpAmount", "0"));
}

void DebugRaidingScreen::OnUpdate() {
    if (const auto audits = ManagerCollection::Get<AuditManager>()) {
        const double seconds = audits->SecondsRemainingBeforeNextAudit();
        // A negative time is taken as no audit being due and shown as a dash.
        ShowText(m_nextRaidText, seconds >= 0 ? Format("{0:N0}s", seconds) : std::string("-"));
    }
    const LeaderboardEventManager* tournaments = PVPAttackRaidManager::Tournaments();
    // The event is read through a reference below, so both the manager and its current event must
    // be there first.
    if (!tournaments || !tournaments->CurrentEvent()) {
        ShowText(m_tournamentText, "No Tournament Active\nRank -   Tier -   Score -");
        return;
    }
    const TopEmployeeEvent& event = *tournaments->CurrentEvent();
    const LeaderboardEntry& own = tournaments->UserScore();
    ShowText(m_tournamentText,
             Format("{0}\nEnds {1}\nRank {2}   Tier {3}   Score {4}\nEvent {5}", event.LeaderboardName,
                    TimeFormatter::LocalLongDateTimeString(DateTime::FromUnixSeconds(event.EndTimestamp)), own.rank,
                    own.Tier, own.score, tournaments->CurrentEventID()));
}

void DebugRaidingScreen::CloseMenu() {
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->CloseDebugMenu();
    }
}

void DebugRaidingScreen::OpenRaiderSelect() {
    // The plain party choice sends any owned monsters into an attack, without the hub's picker and its limits.
    CloseMenu();
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ShowPopup(PopupType::RaiderSelect);
    }
}

// Both numbers come from the input fields. A readable location alone fixes the environment of the
// next audit and goes no further; a raid starts only when the sequence can be read as well.
void DebugRaidingScreen::StartRaid() {
    const auto audits = ManagerCollection::Get<AuditManager>();
    const std::optional<int> location = InputInt(m_locationIndexInput);
    if (!audits || !location) {
        return;
    }
    audits->ForceSetNextAuditEnvironment(*location);
    const std::optional<int> sequence = InputInt(m_sequenceIndexInput);
    if (!sequence) {
        return;
    }
    audits->ForceSetAuditIndexForEnvironment(*location, *sequence);
    // Started after both choices are forced, so that they are in place when the audit begins. The
    // menu closes last, and stays open on each early return above.
    audits->StartAudit();
    CloseMenu();
}

void DebugRaidingScreen::ChangeLocationIndex(bool increment) {
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    const std::optional<int> value = InputInt(m_locationIndexInput);
    if (!generators || !value) {
        return;
    }
    // From -1, which leaves the choice to the schedule, to the last location there is.
    const int last = generators->MaxGeneratorGroups() - 1;
    // With 10 locations the last is 9: stepping up from 9 stays at 9, and stepping down from 0
    // gives -1, where it stops.
    SetInputText(m_locationIndexInput,
                 std::to_string(increment ? std::min(*value + 1, last) : std::max(*value - 1, -1)));
}

void DebugRaidingScreen::ChangeSequenceIndex(bool increment) {
    if (const std::optional<int> value = InputInt(m_sequenceIndexInput)) {
        // Only the lower end is limited, at -1; there is no check against how many sequences a
        // location has. Text that is no number is left as it is.
        SetInputText(m_sequenceIndexInput, std::to_string(increment ? *value + 1 : std::max(*value - 1, -1)));
    }
}

void DebugRaidingScreen::AddXP() {
    const auto levels = ManagerCollection::Get<PlayerLevel>();
    // The amount is parsed first, then both the manager and the number are tested, so an
    // unreadable field adds nothing.
    if (const std::optional<int> amount = InputInt(m_xpAmountInput); levels && amount) {
        levels->AddXP(*amount);
    }
}

// Claims the reward for the player's current tier without waiting for the tournament to end. Each
// condition that rules this out writes its own error to the log and returns.
void DebugRaidingScreen::ClaimLeaderboardReward() {
    LeaderboardEventManager* tournaments = PVPAttackRaidManager::Tournaments();
    if (!tournaments || !tournaments->CurrentEvent()) {
        Vorlan::ZVKLog::Error("No leaderboard active. No Reward to claim =D");
        return;
    }
    const int tier = tournaments->CurrentTier();
    if (tier == 0) {
        Vorlan::ZVKLog::Error("Currently not on the leaderboard. No Reward to claim =D");
        return;
    }
    // Tier 0 is already dealt with, so this refuses negative tiers and those above 4. The reward's
    // ID is built from the tier below, and only 1 to 4 may go into it.
    if (tier < 1 || tier > 4) {
        Vorlan::ZVKLog::Error("Unknown Tier for manager: {0}", tier);
        return;
    }
    // Closed only after all the checks, so a refused claim leaves the menu open.
    CloseMenu();
    // Tier 2, for example, asks for "pvp_tier_2_event".
    tournaments->ProcessLeaderboardReward(Format("pvp_tier_{0}_event", tier), tournaments->CurrentEventID(), tier,
                                          tournaments->UserScore().rank);
}

void DebugRaidingScreen::MatchMakeButtonPressed() {
    // Run as a routine because the match is awaited; the press itself returns without the result.
    StartRoutine(MatchMake());
}

engine::Routine DebugRaidingScreen::MatchMake() {
    const auto raids = PVPAttackRaidManager::Instance();
    const LeaderboardEventManager* tournaments = PVPAttackRaidManager::Tournaments();
    if (!raids) {
        co_return;
    }
    // Without a tournament manager the event's ID is -1, and the match is still made.
    const std::int64_t eventId = tournaments ? tournaments->CurrentEventID() : -1;
    co_await raids->MatchMakeNewOpponent(eventId, -1, true);
    // Must follow the wait, since the passes are read from the opponents that the matchmaking
    // leaves behind. The refresh looks the manager up again instead of relying on the one from
    // before the wait.
    RefreshMatchMaking();
}

// Replaces all the items with new ones. The test comes before the clearing, so when the template
// or the container is missing the old items stay.
void DebugRaidingScreen::RefreshMatchMaking() {
    const auto raids = PVPAttackRaidManager::Instance();
    if (!raids || !m_matchMakingElementTemplate || !m_matchMakingContainer) {
        return;
    }
    for (const auto& item : m_matchMakingItems) {
        // An item's node may already be gone by other means, so each reference is tested before
        // its node is destroyed.
        if (item) {
            item->GetNode().Destroy();
        }
    }
    m_matchMakingItems.clear();
    // The template is a node of its own and must not show up as a pass, so it is switched off, and
    // each copy is switched on after it is made.
    m_matchMakingElementTemplate->GetNode().SetActive(false);
    const auto& passes = raids->CurrentOpponents().Debug_Considered;
    for (std::size_t pass = 0; pass < passes.size(); ++pass) {
        auto& item = engine::Instantiate(*m_matchMakingElementTemplate, m_matchMakingContainer.Get());
        item.GetNode().SetName("Pass" + std::to_string(pass));
        item.GetNode().SetActive(true);
        std::optional<DebugMatchMakingItem::Candidates> next;
        // Of three passes, the first gets the second to compare with, the second gets the third,
        // and the third gets none, which IsInNextList takes as the end.
        if (pass + 1 < passes.size()) {
            next = passes[pass + 1];
        }
        item.Initialize(passes[pass], std::move(next), static_cast<int>(pass));
        // Kept so that the next refresh can destroy this item; one left out here would stay in the
        // container beside the new ones.
        m_matchMakingItems.emplace_back(&item);
    }
}

} // namespace vusk::game
