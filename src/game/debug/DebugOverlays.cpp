/*
 * Small readouts laid over the game, each a component that writes its own label and shares no
 * state with the others. The frame rate, the screen's measures and the analytics count run on
 * timers in unscaled time, and the connections are read on each update once loading has come far
 * enough. The log and the raid's line are driven by events instead, so what they add on creation
 * or enabling they must remove on destruction or disabling.
 */
#include "game/debug/DebugOverlays.h"

#include "base/Format.h"
#include "engine/Global.h"
#include "engine/Time.h"
#include "engine/canvas/text/Text.h"
#include "engine/scene/Node.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/debug/DebugWidgets.h"
#include "game/dungeon/Cameras.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/raids/Audit.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidDefinition.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/chests/Chest.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "vorlan/analytics/Analytics.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {

void FPSCounter::Describe(engine::Type<FPSCounter>& type) {
    type.Field("updateFrequency", &FPSCounter::m_updateFrequency).Field("text", &FPSCounter::m_text);
}

// Starts a fresh period, so that the time spent disabled does not lower the first rate shown.
void FPSCounter::OnEnable() {
    m_last = engine::Time::UnscaledNow();
    m_next = m_last + m_updateFrequency;
    m_frameCount = 0;
}

void FPSCounter::OnUpdate() {
    CountFrame(engine::Time::UnscaledNow());
}

void FPSCounter::CountFrame(double now) {
    ++m_frameCount;
    // A period of zero or less turns the display off, and also keeps the division by it below from
    // being reached.
    if (now < m_next || m_updateFrequency <= 0) {
        return;
    }
    // Divides by the time that really passed, not by the nominal period: 30 frames in 0.51 seconds
    // give 58.82. The test keeps a period without any elapsed time from dividing by zero.
    if (now > m_last) {
        ShowText(m_text, Format("{0:f2} fps", m_frameCount / (now - m_last)));
    }
    // With a period of 0.5 and an update due at 0.5, a frame ending at 1.7 gives ceil(2.4) = 3 and
    // moves the next one to 2.0. A frame ending exactly when due gives 0, and the lower bound of 1
    // still moves the time on.
    m_next += m_updateFrequency * std::max(1.0, std::ceil((now - m_next) / m_updateFrequency));
    m_last = now;
    m_frameCount = 0;
}

void ConsoleViewer::Describe(engine::Type<ConsoleViewer>& type) {
    type.Field("panel", &ConsoleViewer::m_panel)
        .Field("text", &ConsoleViewer::m_text)
        .Field("maxLogs", &ConsoleViewer::m_maxLogs)
        .Action("ToggleConsole", &ConsoleViewer::ToggleConsole);
}

void ConsoleViewer::OnCreate() {
    // Added before the line below is logged, so that the message can reach this viewer. The
    // subscription lasts until OnDestroy, so lines are also gathered while the panel is hidden.
    engine::Global<engine::Diagnostics>().OnMessage.Add(this, &ConsoleViewer::OnConsoleLogged);
    engine::LogInfo("Console Viewer Initialized");
}

void ConsoleViewer::OnDestroy() {
    // Without this the log would go on calling a viewer that no longer exists.
    engine::Global<engine::Diagnostics>().OnMessage.RemoveAll(this);
}

void ConsoleViewer::ToggleConsole() {
    if (m_panel) {
        m_panel->SetActive(!m_panel->IsActiveSelf());
    }
}

void ConsoleViewer::OnConsoleLogged(engine::Severity severity, std::string_view message) {
    // Indexed by the number of the severity, so the order must match the enumeration and a new
    // severity needs its entry here.
    static constexpr const char* TYPES[] = {"Log", "Warning", "Error", "Exception"};
    // No stack traces are kept, so the line after the message stays empty.
    m_logs.push_back(Format("<color=#05F>[{0}]</color> {1}\n", TYPES[static_cast<int>(severity)], message));
    // With a limit of 30, the 31st line pushes out the oldest. A loop also copes with a limit
    // lowered in the meantime, and a negative limit counts as zero.
    while (static_cast<int>(m_logs.size()) > std::max(m_maxLogs, 0)) {
        m_logs.pop_front();
    }
    std::string shown;
    for (const std::string& line : m_logs) {
        shown += line + "\n";
    }
    ShowText(m_text, shown);
}

void ConnectivityTracker::Describe(engine::Type<ConnectivityTracker>& type) {
    type.Field("text", &ConnectivityTracker::m_text);
}

void ConnectivityTracker::OnUpdate() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    // The comparison relies on the load steps being declared in the order in which they are
    // reached.
    if (!online || App::CurrentLoadStep() < App::LoadStep::ConnectToServer) {
        return;
    }
    ShowText(m_text, Format("Internet: {0}\nAppServer: {1}\nTessix {2}", TrueFalse(online->IsInternetConnected(true)),
                            TrueFalse(online->IsDedicatedServerConnected()), TrueFalse(online->IsTessixConnected())));
}

void RaidInfo::Describe(engine::Type<RaidInfo>& type) {
    type.Field("container", &RaidInfo::m_container).Field("text", &RaidInfo::m_text);
}

// The three events added here must be the same three that OnDisable removes; otherwise a handler
// stays behind or is added again at the next enabling.
void RaidInfo::OnEnable() {
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Add(this, &RaidInfo::OnRaidStarted);
        raids->OnRaidEnded.Add(this, &RaidInfo::OnRaidFinished);
        raids->OnRaidStatusUpdated.Add(this, &RaidInfo::OnRaidStatusUpdated);
    }
}

void RaidInfo::OnDisable() {
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.RemoveAll(this);
        raids->OnRaidEnded.RemoveAll(this);
        raids->OnRaidStatusUpdated.RemoveAll(this);
    }
}

void RaidInfo::OnRaidStarted(Raid& raid) {
    if (m_container) {
        m_container->SetActive(false);
    }
    const auto audits = ManagerCollection::Get<AuditManager>();
    // A raid of another kind makes the cast give null, and the chest is then left as it was.
    if (auto* audit = dynamic_cast<Audit*>(&raid); audit && audits) {
        m_chest = audits->Chests().PeekCurrentChest(*audit);
    }
}

void RaidInfo::OnRaidFinished(Raid& /*raid*/) {
    // Lets go of the shared chest, so that it is not kept alive from here and cannot show up in
    // the next raid's line.
    m_chest = nullptr;
    if (m_container) {
        m_container->SetActive(true);
    }
}

void RaidInfo::OnRaidStatusUpdated(Raid& raid) {
    if (raid.IsPvP()) {
        ShowText(m_text, "PVP");
    } else if (const auto* audit = dynamic_cast<const Audit*>(&raid)) {
        // The conditional makes a temporary, and binding it to a const reference keeps it alive to
        // the end of the block. Either definition may be missing, in which case its part of the
        // line stays empty.
        const auto& chest = m_chest ? m_chest->Definition() : nullptr;
        ShowText(m_text, Format("{0} {1} | {2} | {3}", "", audit->Definition() ? audit->Definition()->ID() : "",
                                chest ? chest->ID() : "", chest ? chest->RewardID() : ""));
    }
}

void ScreenResolutionInfo::Describe(engine::Type<ScreenResolutionInfo>& type) {
    type.Field("updateFrequency", &ScreenResolutionInfo::m_updateFrequency)
        .Field("text", &ScreenResolutionInfo::m_text)
        .Field("parent", &ScreenResolutionInfo::m_parent)
        .Action("ShowInfo", &ScreenResolutionInfo::ShowInfo);
}

void ScreenResolutionInfo::OnEnable() {
    // Due at once, so the first update after enabling already writes the text.
    m_next = engine::Time::UnscaledNow();
}

void ScreenResolutionInfo::OnUpdate() {
    const double now = engine::Time::UnscaledNow();
    if (now < m_next) {
        return;
    }
    // Counted from this frame, not from the time that was due, so a late frame shifts all later
    // updates; FPSCounter keeps to its grid instead.
    m_next = now + m_updateFrequency;
    // Placed after the timer's test, so a search that finds nothing is repeated once per period
    // and not on every frame.
    if (!m_cameras) {
        m_cameras = Cameras::Instance();
    }
    if (m_cameras) {
        ShowText(m_text, m_cameras->RetrieveScreenResInfo());
    }
}

void ScreenResolutionInfo::ShowInfo() {
    if (m_parent) {
        m_parent->SetActive(!m_parent->IsActiveSelf());
    }
}

void AnalyticsEventsCounter::Describe(engine::Type<AnalyticsEventsCounter>& type) {
    type.Field("updateFrequency", &AnalyticsEventsCounter::m_updateFrequency)
        .Field("text", &AnalyticsEventsCounter::m_text);
}

// It counts while it is shown, rather than switching its own label off as it comes on.
void AnalyticsEventsCounter::OnEnable() {
    m_next = engine::Time::UnscaledNow();
}

void AnalyticsEventsCounter::OnUpdate() {
    const double now = engine::Time::UnscaledNow();
    if (now >= m_next) {
        // The same timer as in ScreenResolutionInfo: a long frame causes one update, never a
        // series to catch up.
        m_next = now + m_updateFrequency;
        ShowText(m_text, Format("AE: {0}", Vorlan::Analytics::EventCountPastHour()));
    }
}

} // namespace vusk::game
