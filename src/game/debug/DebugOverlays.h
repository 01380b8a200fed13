#pragma once

#include "base/Event.h"
#include "engine/Diagnostics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <deque>
#include <string>

namespace vusk::engine {
class Node;
class Text;
} // namespace vusk::engine
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// The frame rate, measured over periods of a fixed length and written as "59.94 fps".
class FPSCounter final : public engine::Component {
public:
    static void Describe(engine::Type<FPSCounter>& type);

    /// Counts one frame that ended at `now`, in seconds of real time. Writes the rate when a period is over; a long
    /// frame skips the periods it missed, so that the updates stay on the grid of whole periods from the start.
    void CountFrame(double now);

private:
    void OnEnable() override;
    void OnUpdate() override;

    float m_updateFrequency = 0.5f;
    engine::Ref<Vorlan::SmartText> m_text;
    int m_frameCount = 0;
    double m_last = 0;
    double m_next = 0;
};

/// The last lines of the engine's log, on screen.
class ConsoleViewer final : public engine::Component {
public:
    static void Describe(engine::Type<ConsoleViewer>& type);

    void ToggleConsole();
    void OnConsoleLogged(engine::Severity severity, std::string_view message);

private:
    void OnCreate() override;
    void OnDestroy() override;

    engine::Ref<engine::Node> m_panel;
    engine::Ref<engine::Text> m_text;
    int m_maxLogs = 30;
    std::deque<std::string> m_logs;
};

/// The three connections: the internet, the game's server and the online platform.
class ConnectivityTracker final : public engine::Component {
public:
    static void Describe(engine::Type<ConnectivityTracker>& type);

private:
    void OnUpdate() override;

    engine::Ref<engine::Text> m_text;
};

class Cameras;
class Chest;
class Raid;

/// The raid under way: "PVP" for an attack, and the audit's raid and chest, whose line hides between raids.
class RaidInfo final : public engine::Component {
public:
    static void Describe(engine::Type<RaidInfo>& type);

    void OnRaidStarted(Raid& raid);
    void OnRaidFinished(Raid& raid);
    void OnRaidStatusUpdated(Raid& raid);

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::Node> m_container;
    engine::Ref<engine::Text> m_text;
    std::shared_ptr<Chest> m_chest;
};

/// The screen and the safe area as the cameras measure them, every half second; ShowInfo folds it away.
class ScreenResolutionInfo final : public engine::Component {
public:
    static void Describe(engine::Type<ScreenResolutionInfo>& type);

    void ShowInfo();

private:
    void OnEnable() override;
    void OnUpdate() override;

    float m_updateFrequency = 0.5f;
    engine::Ref<engine::Text> m_text;
    engine::Ref<engine::Node> m_parent;
    /// Found on first need; the search goes through every scene.
    engine::Ref<Cameras> m_cameras;
    double m_next = 0;
};

/// How many analytics events went out in the past hour, every half second.
class AnalyticsEventsCounter final : public engine::Component {
public:
    static void Describe(engine::Type<AnalyticsEventsCounter>& type);

private:
    void OnEnable() override;
    void OnUpdate() override;

    float m_updateFrequency = 0.5f;
    engine::Ref<engine::Text> m_text;
    double m_next = 0;
};

} // namespace vusk::game
