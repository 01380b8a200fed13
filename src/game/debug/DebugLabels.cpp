/*
 * Text labels that show live game state on debug screens. The components share nothing with each
 * other: each looks up its managers again on every refresh, tolerates a missing one, and writes
 * its result through ShowText. The raid and start-up labels also remember what they last saw, so
 * that part of their work runs only on a change.
 */
#include "game/debug/DebugLabels.h"

#include "base/Format.h"
#include "engine/canvas/text/Text.h"
#include "game/app/App.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/debug/DebugWidgets.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/OnlineServiceRefresher.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/raids/Audit.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidDefinition.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/chests/Chest.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/tessix/services/LimitedTimeEventService.h"
#include "vorlan/tessix/services/MessagingService.h"
#include "vorlan/tessix/services/User.h"
#include "vorlan/tessix/services/UserService.h"

#include <cctype>

namespace vusk::game {

namespace Services = Vorlan::Tessix::Services;

void OnlineStateDisplay::Describe(engine::Type<OnlineStateDisplay>& type) {
    type.Field("displayText", &OnlineStateDisplay::m_displayText);
}

void OnlineStateDisplay::OnUpdate() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    // Without the manager the label keeps its last text.
    if (!online) {
        return;
    }
    const auto* users = online->GetTessixService<Services::UserService>();
    const auto* messages = online->GetTessixService<Services::MessagingService>();
    const auto* events = online->GetTessixService<Services::LimitedTimeEventService>();
    const OnlineServiceRefresher* refresher = online->Refresher();
    const LeaderboardEventManager* tournaments = PVPAttackRaidManager::Tournaments();
    const Vorlan::Tessix::User* user = online->CurrentTessixUser();
    // The wait is the refresher's delay less the time since its last refresh. With a delay of 60 s
    // and a refresh 45 s ago, 15 s remain; after 70 s the result is -10, which is shown as "0", as
    // is a missing refresher.
    double untilRefresh = 0;
    if (refresher) {
        untilRefresh = refresher->RefreshDelay().TotalSeconds() -
                       (ZVKTime::UtcNow() - refresher->LastRefreshTime()).TotalSeconds();
    }
    // Each service is tested on its own, so one that is absent costs only its own entry: the
    // counts fall back to 0, the event to -1, the step to "-" and the account to an empty text.
    ShowText(m_displayText,
             Format("Internet: {0}\nTessix: {1}\nNetworkState: {2}\nAuthenticated: {3}\nStep: {4}\nMessages: {5}\n"
                    "Events: {6}\nEventId: {7}\nRefreshTime: {8}\nTessixID: {9}",
                    TrueFalse(online->IsInternetConnected(true)), TrueFalse(online->IsTessixConnected()),
                    ToString(Vorlan::NetworkState::CurrentState()),
                    TrueFalse(users && users->IsCurrentUserAuthenticated()),
                    refresher ? ToString(refresher->Step()) : std::string("-"),
                    messages ? messages->AllMessages().size() : 0, events ? events->CurrentEvents().size() : 0,
                    tournaments ? tournaments->CurrentEventID() : -1,
                    untilRefresh > 0 ? TimeFormatter::TimeToString(untilRefresh, 0) : std::string("0"),
                    user ? std::to_string(user->TessixID()) : std::string()));
}

void DebugFactionInfo::Describe(engine::Type<DebugFactionInfo>& type) {
    type.Field("text", &DebugFactionInfo::m_text);
}

void DebugFactionInfo::OnUpdate() {
    // Until the manager exists the label stays as it was.
    if (const auto factions = FactionsManager::Instance(); factions && m_text) {
        ShowText(m_text, Format("Faction: {0}", ToString(factions->GetFaction())));
    }
}

void DebugTessixID::Describe(engine::Type<DebugTessixID>& type) {
    type.Field("text", &DebugTessixID::m_text);
}

void DebugTessixID::OnEnable() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    // Nothing is written while there is no account, so an identifier once shown stays on the label
    // until another account replaces it.
    if (const Vorlan::Tessix::User* user = online ? online->CurrentTessixUser() : nullptr) {
        ShowText(m_text, std::to_string(user->TessixID()));
    }
}

void DebugTessixID::OnUpdate() {
    // The account comes some seconds after the menu may have opened.
    OnEnable();
}

void DebugRaidStats::Describe(engine::Type<DebugRaidStats>& type) {
    type.Field("text", &DebugRaidStats::m_text);
}

// Runs once on creation and then every frame. The power values are computed anew each time, while
// the audit and chest identifiers are kept from the last audit seen.
void DebugRaidStats::Refresh() {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    const DefenseSetup* own = setups ? setups->GetDefenseSetup(DefenseSetupType::OwnAuditDefense) : nullptr;
    // Both values come from the same setup, the player's own audit defence, rated once for each
    // side; without that setup they read 0.
    const float power = own ? own->CalculatePowerLevel(Character::Side::Attack) : 0;
    const float defence = own ? own->CalculatePowerLevel(Character::Side::Defense) : 0;
    const auto audits = ManagerCollection::Get<AuditManager>();
    const auto raids = ManagerCollection::Get<RaidManager>();
    // A raid of another kind at this location makes the cast yield null. That counts as no audit,
    // and the identifiers already shown stay.
    const auto* audit =
        raids ? dynamic_cast<const Audit*>(raids->GetRaidInEnvironment(EnvironmentManager::CurrentEnvironmentIndex()))
              : nullptr;
    // The chest is looked up only when the audit object changes, not on every frame. m_audit
    // serves for this comparison alone and is never read through.
    if (audit && audit != m_audit) {
        m_audit = audit;
        if (audit->Definition() && m_currentRaidID != audit->Definition()->ID()) {
            m_currentRaidID = audit->Definition()->ID();
            // The chest that this audit would pay; it is taken from the loop only when the audit is won.
            const auto chest = audits ? audits->Chests().PeekCurrentChest(*audit) : nullptr;
            if (chest && chest->Definition()) {
                m_chestID = chest->Definition()->ID();
            }
        }
    }
    // Both identifiers are empty until a first audit has been seen.
    ShowText(m_text, Format("Power: {0}\nDPower: {1}\nLvlOffset: {2}\nRaidID: {3}\nChestID: {4}", power, defence,
                            audits ? audits->GetRaidLeveloffset() : 0, m_currentRaidID, m_chestID));
}

void DebugLoadScreenInfo::Describe(engine::Type<DebugLoadScreenInfo>& type) {
    type.Field("stepText", &DebugLoadScreenInfo::m_stepText).Field("timeText", &DebugLoadScreenInfo::m_timeText);
}

std::string DebugLoadScreenInfo::TimerText(TimeSpan elapsed) {
    // Two digits are a minimum and cut nothing off: 250 milliseconds stay three digits, so 3
    // minutes, 4 seconds and 250 milliseconds read "03:04:250".
    return Format("{0:D2}:{1:D2}:{2:D2}", elapsed.Minutes(), elapsed.Seconds(), elapsed.Milliseconds());
}

void DebugLoadScreenInfo::OnCreate() {
    m_startTime = ZVKTime::UtcNow();
}

// Only the step from a small letter to a capital splits a word, so a run of capitals stays whole
// along with the word after it: "LoadPVPData" becomes "Load PVPData".
std::string DebugLoadScreenInfo::ParseByCase(std::string_view strInput) {
    std::string words;
    for (std::size_t at = 0; at < strInput.size(); ++at) {
        // std::isupper and std::islower are undefined for negative values, which a plain char may
        // hold, hence the casts.
        const auto letter = static_cast<unsigned char>(strInput[at]);
        if (at > 0 && std::isupper(letter) && std::islower(static_cast<unsigned char>(strInput[at - 1]))) {
            words += ' ';
        }
        words += strInput[at];
    }
    return words;
}

void DebugLoadScreenInfo::OnUpdate() {
    const App::LoadStep step = App::CurrentLoadStep();
    // The step's words are rebuilt only when the step changes. m_step starts at -1, so a first
    // step numbered 0 or above is written on the first update.
    if (static_cast<int>(step) != m_step) {
        m_step = static_cast<int>(step);
        ShowText(m_stepText, ParseByCase(ToString(step)));
    }
    ShowText(m_timeText, TimerText(ZVKTime::UtcNow() - m_startTime));
}

} // namespace vusk::game
