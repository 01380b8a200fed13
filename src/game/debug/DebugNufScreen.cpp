/*
 * Shows one tutorial at a time as rich text and lets it be reset or completed by hand. The
 * position m_index picks an entry in the manager's list, Selected turns it into a pointer after a
 * range check, and Populate writes that entry into the labels. Handlers that change the choice or
 * a tutorial's state end with Populate, so the text follows the manager rather than a copy kept
 * here. Conditions and steps share one template, EntriesText, which is given a function for the
 * kind and another for the parameters.
 */
#include "game/debug/DebugNufScreen.h"

#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Strings.h"
#include "engine/Diagnostics.h"
#include "engine/canvas/text/Text.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/debug/DebugWidgets.h"
#include "game/dungeon/EnvironmentIndex.h"
#include "game/dungeon/areas/GameAreas.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialTypes.h"
#include "game/ui/PopupType.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

/// The steps that "complete now" leaves out: they wait, speak, darken, point or stage the first session, or, as
/// the prestige's start and the collection's scroll, change the screen rather than the game.
constexpr std::string_view LEFT_OUT[] = {"wait",
                                         "interaction",
                                         "darkenate",
                                         "finger",
                                         "PrestigeBackAction",
                                         "NUFPrestigePerform",
                                         "message",
                                         "NUFForceRaidTapToWin",
                                         "NUFPrestigeStart",
                                         "ScrollMonsterCollection"};

// Looked up on every call and possibly empty, so each caller tests the result before using it.
engine::Ref<TutorialManager> Manager() {
    return ManagerCollection::Get<TutorialManager>();
}

/// A number as the name of its enumerator, or as the number when it names none; nothing when it is no number.
template <NamedEnum E>
std::optional<std::string> NameOf(std::string_view text) {
    // Text that is no number gives nothing, and EntriesText then drops its whole result. A number
    // without an enumerator is still an answer and comes back as its digits.
    const std::optional<int> number = ParseInt(Trim(text));
    if (!number) {
        return std::nullopt;
    }
    const auto value = static_cast<E>(*number);
    return IsDefined(value) ? ToString(value) : std::to_string(*number);
}

// The kinds of step whose parameters are numbers of an enumeration, by the numbers that the content gives them.
constexpr int UNLOCK_GAME_AREA = 4, CTA_GAME_AREA = 5, WAIT_FOR_POPUP = 8, WAIT_FOR_POPUP_CLOSED = 12,
              LOCK_GAME_AREA = 14, OPEN_POPUP = 16, NAVIGATE_DUNGEON_TO = 17, CLOSE_POPUP = 25, FINGER_ELEMENT = 33,
              WAIT_FOR_CONDITION = 35;
// The kind of condition for which ConditionsText reads each parameter as a PopupType number.
constexpr int CURRENT_POPUP_CONDITION = 8;

/// The name of a kind of step, of condition or of the finger's direction, by its number; a number that names none is
/// shown as it stands.
template <NamedEnum E>
std::string KindName(int kind) {
    // Unlike NameOf, this starts from a number already parsed, so it has an answer for every input
    // and needs no optional.
    const auto value = static_cast<E>(kind);
    return IsDefined(value) ? ToString(value) : std::to_string(kind);
}

// The text for one parameter, chosen by the step's type and, for some types, by the parameter's
// position. Type 16 with "3" gives the PopupType named by 3, or "3" if there is none. An empty
// result means that a number was needed and the text held none; types without a case pass their
// parameter through unchanged.
std::optional<std::string> ActionParameter(int type, std::size_t index, const std::string& parameter) {
    switch (type) {
    case UNLOCK_GAME_AREA:
    case CTA_GAME_AREA:
    case LOCK_GAME_AREA: return NameOf<GameAreas>(parameter);
    case WAIT_FOR_POPUP:
    case WAIT_FOR_POPUP_CLOSED:
    case OPEN_POPUP:
    case CLOSE_POPUP: return NameOf<PopupType>(parameter);
    case NAVIGATE_DUNGEON_TO:
        if (index == 0) {
            return NameOf<EnvironmentIndex>(parameter);
        }
        if (index == 1) {
            const std::optional<int> room = ParseInt(Trim(parameter));
            return room ? std::optional(Vorlan::Localisation::Translate(LocalisationStrings::GetRoomName(0, *room)))
                        : std::nullopt;
        }
        return parameter;
    case FINGER_ELEMENT:
        if (index == 0) {
            const std::optional<int> number = ParseInt(Trim(parameter));
            return number ? std::optional(KindName<FingerDirection>(*number)) : std::nullopt;
        }
        return parameter;
    case WAIT_FOR_CONDITION:
        if (index == 0) {
            // The wait also takes a condition by its name, which stands as it is.
            const std::optional<int> number = ParseInt(Trim(parameter));
            return number ? std::optional(KindName<TutorialConditionTypes>(*number)) : parameter;
        }
        return parameter;
    default: return parameter;
    }
}

/// One entry: its kind, then each parameter on a line of its own. An entry without parameters shows its kind alone.
template <class Entry, class KindOf, class Parameter>
std::optional<std::string> EntriesText(const std::vector<Entry>& entries, KindOf kindName, Parameter parameter) {
    // A parameter that cannot be read ends the method with nothing, and the entries already
    // written are lost with it. An empty list is different: it gives an empty text, not a missing
    // one.
    std::string text;
    for (std::size_t at = 0; at < entries.size(); ++at) {
        const Entry& entry = entries[at];
        text += Format("<color=Stone><b>Type:</b></color> {0}\n", kindName(entry));
        if (!entry.Parameters.empty()) {
            text += "<color=Stone><b>Parameters:</b></color>";
            for (std::size_t index = 0; index < entry.Parameters.size(); ++index) {
                // The function gets the entry as well as the position, because the meaning of a
                // parameter depends on the entry's type.
                const std::optional<std::string> shown = parameter(entry, index);
                if (!shown) {
                    return std::nullopt;
                }
                // The line break comes before each parameter, so "a" and "b" stand on two indented
                // lines below the heading, and the break added after the loop closes the last of
                // them.
                text += "\n\t" + *shown;
            }
            text += "\n";
        }
        // An entry already ends its own last line, so this break makes a blank line between two
        // entries and leaves none after the last.
        if (at + 1 < entries.size()) {
            text += "\n";
        }
    }
    return text;
}

} // namespace

// The quoted names are registered apart from the members they stand for: "finishedColor" leads to
// m_currentNUFFinishedColor. Renaming a member therefore leaves the registered name as it was, and
// changing the quoted name changes what the type offers.
void DebugNufScreen::Describe(engine::Type<DebugNufScreen>& type) {
    type.Field("finishedColor", &DebugNufScreen::m_currentNUFFinishedColor)
        .Field("notFinishedColor", &DebugNufScreen::m_currentNUFNotFinishedColor)
        .Field("currentNUFStep", &DebugNufScreen::m_currentNUFStep)
        .Field("tutorialName", &DebugNufScreen::m_tutorialName)
        .Field("idText", &DebugNufScreen::m_idText)
        .Field("compeltedText", &DebugNufScreen::m_compeltedText)
        .Field("conditionsText", &DebugNufScreen::m_conditionsText)
        .Field("skipConditionsText", &DebugNufScreen::m_skipConditionsText)
        .Field("actionsText", &DebugNufScreen::m_actionsText)
        .Action("IncreaseTutorialIndex", &DebugNufScreen::IncreaseTutorialIndex)
        .Action("SkipButtonPressed", &DebugNufScreen::SkipButtonPressed)
        .Action("ResetAll", &DebugNufScreen::ResetAll)
        .Action("ResetCurrentNUF", &DebugNufScreen::ResetCurrentNUF)
        .Action("SkipCurrentNUF", &DebugNufScreen::SkipCurrentNUF);
}

// The match is on a part of the name, so the short entries cover whole families: "wait" leaves out
// each class with those letters anywhere in its name. A new lasting step must avoid these
// fragments, or SkipCurrentNUF will pass over it.
bool DebugNufScreen::IsLeftOut(std::string_view className) {
    return ContainsIgnoreCase(className, LEFT_OUT);
}

// Both sides are lowered before the search. An empty list matches nothing, while an empty value
// inside the list would match every text, since it is found at position 0.
bool DebugNufScreen::ContainsIgnoreCase(std::string_view text, std::span<const std::string_view> values) {
    const std::string lower = ToLower(text);
    return std::ranges::any_of(
        values, [&lower](std::string_view value) { return lower.find(ToLower(value)) != std::string::npos; });
}

// One popup parameter that is no number makes the text for all the conditions empty, by way of
// value_or.
std::string DebugNufScreen::ConditionsText(const std::vector<TutorialConditionData>& conditions) {
    const auto kind = [](const TutorialConditionData& entry) {
        return KindName<TutorialConditionTypes>(entry.ConditionType);
    };
    const auto parameter = [](const TutorialConditionData& entry, std::size_t index) -> std::optional<std::string> {
        if (entry.ConditionType == CURRENT_POPUP_CONDITION) {
            return NameOf<PopupType>(entry.Parameters[index]);
        }
        return entry.Parameters[index];
    };
    return EntriesText(conditions, kind, parameter).value_or("");
}

// Follows the same path as ConditionsText, but leaves the reading of parameters to
// ActionParameter, which also needs the position.
std::string DebugNufScreen::ActionsText(const std::vector<TutorialActionData>& actions) {
    const auto kind = [](const TutorialActionData& entry) { return KindName<TutorialActionTypes>(entry.ActionType); };
    const auto parameter = [](const TutorialActionData& entry, std::size_t index) {
        return ActionParameter(entry.ActionType, index, entry.Parameters[index]);
    };
    return EntriesText(actions, kind, parameter).value_or("");
}

void DebugNufScreen::OnCreate() {
    DebugMenuTab::OnCreate();
    if (const auto manager = Manager()) {
        // LoadProfile takes the stored number without a check, so the index is fitted here to the
        // number of tutorials that exist now.
        m_index = Clamped(m_index, static_cast<int>(manager->TutorialData().AllTutorials.size()));
    }
}

// The running tutorial and the finished marks can change while the tab is off, so the labels are
// rewritten each time it comes on.
void DebugNufScreen::OnEnable() {
    Populate();
}

// What is stored is the position in the list, not the tutorial's ID. If the content is reordered,
// the same number picks another tutorial.
void DebugNufScreen::SaveProfile() {
    Store("SelectedTutorial", static_cast<std::int32_t>(m_index));
}

void DebugNufScreen::LoadProfile() {
    m_index = StoredInt("SelectedTutorial", 0);
}

// The result points into the manager's list, so callers fetch it anew and do not keep it. It is
// null without a manager or when the index lies outside the list, which includes an empty list.
const TutorialData* DebugNufScreen::Selected() const {
    const auto manager = Manager();
    if (!manager) {
        return nullptr;
    }
    const auto& tutorials = manager->TutorialData().AllTutorials;
    return m_index >= 0 && m_index < static_cast<int>(tutorials.size()) ? &tutorials[m_index] : nullptr;
}

void DebugNufScreen::IncreaseTutorialIndex(bool increment) {
    const auto manager = Manager();
    // A missing manager counts as no tutorials, so one test covers both cases and Stepped is not
    // called with a count of zero.
    const int count = manager ? static_cast<int>(manager->TutorialData().AllTutorials.size()) : 0;
    if (count > 0) {
        m_index = Stepped(m_index, count, increment);
        Populate();
    }
}

// No ID is passed, so the choice made in this tab plays no part here.
void DebugNufScreen::SkipButtonPressed() {
    if (const auto manager = Manager()) {
        manager->Skip(true);
    }
}

void DebugNufScreen::ResetAll() {
    if (const auto manager = Manager()) {
        manager->DebugResetAll();
    }
    Populate();
}

void DebugNufScreen::ResetCurrentNUF() {
    const auto manager = Manager();
    // Both pointers are tested after the lookup, so the reset runs only with a manager and a
    // chosen tutorial; the labels are rewritten either way.
    if (const TutorialData* tutorial = Selected(); manager && tutorial) {
        manager->ResetTutorial(tutorial->TutorialID);
    }
    Populate();
}

void DebugNufScreen::SkipCurrentNUF() {
    const auto manager = Manager();
    const TutorialData* data = Selected();
    // The entry from Selected is only data; the object whose steps can be performed comes from the
    // manager by the same ID. Without a manager or a choice the lookup is not made, and the method
    // ends before it marks anything.
    Tutorial* tutorial = manager && data ? manager->DEBUGGetTutorial(data->TutorialID) : nullptr;
    if (!tutorial) {
        return;
    }
    for (const auto& step : tutorial->DEBUG_Actions()) {
        const TutorialAction* kind = step.get();
        // The null test must come first, because typeid on a dereferenced null pointer throws. On
        // an object with virtual methods typeid gives its actual class, which is the name that the
        // list of left-out steps is compared with.
        if (kind && !IsLeftOut(engine::ShortTypeName(typeid(*kind)))) {
            // Each step is tidied up before the next one is performed, and nothing waits in
            // between, so the lasting effects happen in the order of the content within this one
            // call.
            step->Perform();
            step->TidyUp();
        }
    }
    // Marked once the loop is over, even if every step was left out.
    manager->MarkAndSaveCompleted(data->TutorialID);
    Populate();
}

void DebugNufScreen::Populate() {
    const auto manager = Manager();
    if (!manager) {
        return;
    }
    // The manager is asked for its active tutorial only when it reports one; a null answer is
    // shown like none at all.
    const Tutorial* active = manager->IsTutorialActive() ? manager->ActiveTutorial() : nullptr;
    ShowText(m_currentNUFStep, active ? active->TutorialId() : std::string("No Tutorial Active"));
    const TutorialData* tutorial = Selected();
    // Everything below reads the chosen entry, so the method must end here when there is none.
    if (!tutorial) {
        ShowText(m_tutorialName, "-");
        return;
    }
    const bool finished = manager->IsTutorialFinished(tutorial->TutorialID);
    // The colour is a name placed inside the tag: a finished tutorial "X" with the default colour
    // becomes "<color=Go>X</color>".
    ShowText(m_tutorialName,
             Format("<color={0}>{1}</color>", finished ? m_currentNUFFinishedColor : m_currentNUFNotFinishedColor,
                    tutorial->TutorialID));
    ShowText(m_idText, tutorial->TutorialID);
    ShowText(m_compeltedText, finished ? "<color=Go>YES</color>" : "<color=Danger>NO</color>");
    ShowText(m_skipConditionsText, ConditionsText(tutorial->SkipConditions));
    ShowText(m_conditionsText, ConditionsText(tutorial->Conditions));
    ShowText(m_actionsText, ActionsText(tutorial->Actions));
}

} // namespace vusk::game
