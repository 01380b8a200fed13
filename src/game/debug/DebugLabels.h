#pragma once

#include "base/DateTime.h"
#include "base/TimeSpan.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>

namespace vusk::engine {
class Text;
}

namespace vusk::game {

class Raid;

/// The online platform and the game's server in detail: connections, the refresher's step, messages, events and
/// the account.
class OnlineStateDisplay final : public engine::Component {
public:
    static void Describe(engine::Type<OnlineStateDisplay>& type);

private:
    void OnUpdate() override;

    engine::Ref<engine::Text> m_displayText;
};

/// The school that the player belongs to.
class DebugFactionInfo final : public engine::Component {
public:
    static void Describe(engine::Type<DebugFactionInfo>& type);

private:
    void OnUpdate() override;

    engine::Ref<engine::Text> m_text;
};

/// The player's identifier on the online platform, once signed in.
class DebugTessixID final : public engine::Component {
public:
    static void Describe(engine::Type<DebugTessixID>& type);

private:
    void OnEnable() override;
    void OnUpdate() override;

    engine::Ref<engine::Text> m_text;
};

/// The power of the player's own defence and attack, the audits' level offset, and the audit and chest last seen at
/// the current location.
class DebugRaidStats final : public engine::Component {
public:
    static void Describe(engine::Type<DebugRaidStats>& type);

    void Refresh();

private:
    void OnCreate() override { Refresh(); }
    void OnUpdate() override { Refresh(); }

    engine::Ref<engine::Text> m_text;
    std::string m_currentRaidID;
    std::string m_chestID;
    const Raid* m_audit = nullptr;
};

/// The start-up's current step, in words.
class DebugLoadScreenInfo final : public engine::Component {
public:
    static void Describe(engine::Type<DebugLoadScreenInfo>& type);

    /// A space before every capital that follows a small letter: "LoadGameData" reads "Load Game Data".
    static std::string ParseByCase(std::string_view strInput);
    /// The minutes, seconds and milliseconds of a span, each of at least two digits: "01:05:07" for 65.007 s.
    static std::string TimerText(TimeSpan elapsed);

private:
    /// The timer counts from the moment the label is made.
    void OnCreate() override;
    void OnUpdate() override;

    engine::Ref<engine::Text> m_stepText;
    engine::Ref<engine::Text> m_timeText;
    int m_step = -1;
    DateTime m_startTime;
};

} // namespace vusk::game
