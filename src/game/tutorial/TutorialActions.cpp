// The steps that need nothing beyond the bases, the hooks for code and analytics, and the factory that makes each
// step from its record, asking the families of steps for theirs.
#include "game/tutorial/TutorialStepKinds.h"

#include "base/Format.h"
#include "engine/Global.h"
#include "engine/routine/Routine.h"
#include "game/analytics/Tracking.h"
#include "game/tutorial/FirstSessionActions.h"
#include "vorlan/analytics/Analytics.h"
#include "vorlan/core/ZVKLog.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vusk::game {

using Vorlan::ZVKLog;

namespace {

using tutorial::Make;
using tutorial::Manager;

// Serves the ForceCloudSave and Comment records: the step is built and run like the others but
// does nothing, so such a record passes instead of ending in the missing-mapping error and a null
// step.
class StubTutorialAction final : public InstantTutorialAction {
    void PerformInstant() override {}
};

/// Asks for the right to send notifications, which a desktop has without asking.
class TutorialPushPermissionAction final : public TutorialAction {
public:
    // The end is reported from within Perform itself, so nothing is left running that TidyUp would
    // have to undo.
    void Perform() override { Finished(); }
    void TidyUp() override {}
};

// A pause chosen by the number in the record: 2 suspends until the next frame, 1 until the end of
// the current one, and any other number runs through without suspending.
class CoroutineAction final : public TutorialCoroutineAction {
public:
    explicit CoroutineAction(int type) : m_type(type) {}

private:
    engine::Routine PerformRoutine() override {
        if (m_type == 2) {
            co_await engine::NextFrame();
        } else if (m_type == 1) {
            co_await engine::EndOfFrame();
        }
    }

    int m_type;
};

class DebugLogAction final : public InstantTutorialAction {
public:
    explicit DebugLogAction(std::string message) : m_messageToLog(std::move(message)) {}

private:
    // The message goes in as an argument and not as the format, so braces written in it are not
    // taken for placeholders.
    void PerformInstant() override { ZVKLog::Debug("{0}", m_messageToLog); }

    std::string m_messageToLog;
};

// --- Hooks, analytics and logs ---

class TriggerCodeFromTutorial final : public TutorialCoroutineAction {
public:
    explicit TriggerCodeFromTutorial(std::string id) : m_id(std::move(id)) {}

private:
    engine::Routine PerformRoutine() override {
        // Without a manager the callbacks are skipped, but the routine still goes on to its wait,
        // so the step ends either way.
        if (TutorialManager* manager = Manager<TutorialManager>()) {
            manager->CallTutorialCodeCallbacks(m_id);
        }
        co_await engine::NextFrame();
    }

    std::string m_id;
};

class TriggerEventAnalytics final : public TutorialCoroutineAction {
public:
    explicit TriggerEventAnalytics(std::string id) : m_id(std::move(id)) {}

private:
    engine::Routine PerformRoutine() override {
        // An empty id sends no event, yet the step still takes its frame.
        if (!m_id.empty()) {
            Vorlan::Analytics::Send(Vorlan::Analytics::Event(m_id));
        }
        co_await engine::NextFrame();
    }

    std::string m_id;
};

/// The number that the next track-progress step takes. It belongs to the run, so a game started again in the same
/// process numbers its steps as a first run does.
struct TrackProgressNumbering {
    int next = 1;
};

/// Numbered across all tutorials of a content in the order in which they are built.
class TrackProgressAction final : public InstantTutorialAction {
public:
    // The number is taken when the step is built, not when it runs: the first one built gets 1,
    // the second 2. A step that is built and thrown away uses up its number too.
    TrackProgressAction() : m_index(engine::Global<TrackProgressNumbering>().next++) {}

private:
    void PerformInstant() override {
        const TutorialManager* manager = Manager<TutorialManager>();
        const Tutorial* active = manager ? manager->ActiveTutorial() : nullptr;
        // The steps of this one tutorial send nothing, but they took their numbers when they were
        // built, so the numbers that are sent can have gaps.
        if (!active || active->TutorialId() == "FIRST_TIME_OFFER") {
            return;
        }
        Tracking::SendFunnelEvent(FunnelData::FunnelType::NUF, m_index, 0, active->TutorialId(), -1);
    }

    int m_index;
};

} // namespace

// Call this before the steps of a content are built, since their constructors take the numbers; a
// call halfway through would hand out numbers that earlier steps already hold.
void TutorialActionFactory::StartNumbering() {
    engine::Global<TrackProgressNumbering>().next = 1;
}

// Makes a step, whatever the name says. The kinds in the switch read their parameters here, so a
// missing or malformed one throws std::invalid_argument now and not while the tutorial runs. A
// kind that nobody knows is logged and gives null, which the caller has to expect.
std::unique_ptr<TutorialAction> TutorialActionFactory::CreateCondition(const TutorialActionData& data) {
    using T = TutorialActionTypes;
    const TutorialParameters p(data.Parameters, data.TypeText);
    const auto type = static_cast<T>(data.ActionType);
    switch (type) {
    case T::DebugLog: return Make<DebugLogAction>(p.Text(0));
    case T::RequestPushIOS: return Make<TutorialPushPermissionAction>();
    case T::NavigateDungeonTo: return MakeNavigateDungeonTo(p.Integer(0), p.Integer(1));
    case T::NUFPrestigeStart: return MakeNUFPrestigeStart();
    case T::NUFPrestigePerform: return MakeNUFPrestigePerform();
    case T::WaitForPrestigeState: return MakeWaitForPrestigeState(p.Integer(0), p.Boolean(1));
    case T::NUFForceRaidTapToWin: return MakeNUFForceRaidTapToWin(p.Integer(0), p.Integer(1), p.Single(2));
    case T::Coroutine: return Make<CoroutineAction>(p.Integer(0));
    case T::TrackProgress: return Make<TrackProgressAction>();
    case T::WaitForNUFPrestigeFinish: return MakeWaitForNUFPrestigeFinish();
    case T::ForceCloudSave: return Make<StubTutorialAction>();
    case T::TriggerCodeFromTutorial: return Make<TriggerCodeFromTutorial>(p.Text(0));
    case T::TriggerEventAnalytics: return Make<TriggerEventAnalytics>(p.Text(0));
    case T::NavigateEventDungeonTo: return MakeNavigateEventDungeonTo(p.Integer(0));
    case T::Comment: return Make<StubTutorialAction>();
    default: break;
    }
    // Null from a family means that the kind is not one of its own, so the next is asked. The
    // first step returned wins; the order would matter only if two families knew the same kind.
    for (const auto make : {&MakeOverlayStep, &MakeWaitingStep, &MakeRaidStep, &MakeRewardStep, &MakeScreenStep}) {
        if (std::unique_ptr<TutorialAction> step = make(type, p)) {
            return step;
        }
    }
    ZVKLog::Error("Missing mapping for Tutorial Action Type: {0} in TutorialActionFactory", data.ActionType);
    return nullptr;
}

// Cuts at each bar and keeps empty pieces, so that parameters stay at their positions: "5||True"
// gives "5", "" and "True". Empty text gives one empty piece, not none. There is no escape, so a
// parameter cannot contain a bar itself.
std::vector<std::string> SplitConditionParameters(std::string_view joined) {
    std::vector<std::string> pieces;
    for (std::size_t from = 0;;) {
        const std::size_t bar = joined.find('|', from);
        pieces.emplace_back(joined.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
        if (bar == std::string_view::npos) {
            return pieces;
        }
        // After a bar at the very end this equals the length of the text, which find and substr
        // both accept; the next round then adds the empty last piece.
        from = bar + 1;
    }
}

// The other readers fetch their text through here, so a missing parameter is reported the same way
// for all kinds. The result is a reference to the stored text: copy it if it must outlive the
// parameters.
const std::string& TutorialParameters::Text(std::size_t index) const {
    if (index >= m_parameters.size()) {
        // Fail throws, so the access below is reached only with a valid index.
        Fail(index, "a parameter");
    }
    return m_parameters[index];
}

// The whole text must be the number, apart from spaces around it: " 42 " gives 42, while "4.0", "4
// 2", empty text and a number too large for an int go to Fail.
int TutorialParameters::Integer(std::size_t index) const {
    std::string_view text = Text(index);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    // from_chars reads a minus sign but refuses a plus sign, so that one is taken off first.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        Fail(index, "a whole number");
    }
    return value;
}

// Skips spaces in front only and takes no plus sign, so it is stricter than Integer: " 1.5" and
// "1e3" are read, "1.5 " and "+1.5" fail.
double TutorialParameters::Double(std::size_t index) const {
    const std::string& text = Text(index);
    double value = 0;
    const char* begin = text.data();
    while (begin != text.data() + text.size() && std::isspace(static_cast<unsigned char>(*begin))) {
        ++begin;
    }
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value, std::chars_format::general);
    // Only finite numbers: "nan" and "inf" would make amounts and times that mean nothing.
    if (error != std::errc{} || end != text.data() + text.size() || begin == end || !std::isfinite(value)) {
        Fail(index, "a number");
    }
    return value;
}

// The range is tested while the value is still a double, because converting one that a float
// cannot hold is undefined. 1e39 fails here, as the largest float is about 3.4e38.
float TutorialParameters::Single(std::size_t index) const {
    const double value = Double(index);
    if (std::abs(value) > std::numeric_limits<float>::max()) {
        Fail(index, "a number");
    }
    return static_cast<float>(value);
}

// Works on a lower-case copy, so "True" and "TRUE" are both read. Spaces are not trimmed, and "1"
// or "yes" fails.
bool TutorialParameters::Boolean(std::size_t index) const {
    std::string text = Text(index);
    for (char& letter : text) {
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    if (text == "true") {
        return true;
    }
    if (text != "false") {
        Fail(index, "True or False");
    }
    return false;
}

// Always throws; the readers rely on that and go on as if the value were good. The position is
// given counting from 1, so index 0 is named as parameter 1.
void TutorialParameters::Fail(std::size_t index, std::string_view expected) const {
    throw std::invalid_argument(Format("{0} needs {1} as its parameter {2}", m_kind, expected, index + 1));
}

} // namespace vusk::game
