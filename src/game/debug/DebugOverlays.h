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

} // namespace vusk::game
