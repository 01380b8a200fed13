/*
 * Checks the tutorials' content without playing it and returns one text for each problem found.
 * FromContent gathers the names that the game's documents define, and CheckTutorials runs a
 * Checker over the tutorials with them. A condition or step of a known kind is first built by the
 * real factory, and only if that succeeds are its parameters read for names, which lets the later
 * readers index and convert them directly. Steps are also followed in order, with a HeldScreen
 * that carries what the earlier ones leave open. Reports are prefixed with m_where, so it must be
 * set before a tutorial is checked.
 */
#include "game/tutorial/TutorialContentCheck.h"

#include "base/Format.h"
#include "engine/content/Content.h"
#include "engine/content/ContentValue.h"
#include "game/dungeon/areas/GameAreaState.h"
#include "game/tutorial/TutorialFactories.h"
#include "game/ui/PopupType.h"
#include "vorlan/localisation/LocalisationKey.h"

#include <charconv>
#include <functional>
#include <map>

namespace vusk::game {
namespace {

using A = TutorialActionTypes;
using C = TutorialConditionTypes;
using engine::ContentValue;

/// Every "TutorialVisualTarget: {targetId: ...}" written anywhere in a document.
void CollectTargets(const ContentValue& value, std::set<std::string, std::less<>>& targets) {
    // Walks the whole tree depth first; a value that is neither a map nor a list ends its branch.
    // The set merges targets that occur more than once.
    if (value.IsMap()) {
        for (const ContentValue::Entry& entry : value.Entries()) {
            if (entry.key.Text() == "TutorialVisualTarget" && entry.value.IsMap()) {
                if (const ContentValue* id = entry.value.Find("targetId"); id && id->IsScalar()) {
                    targets.insert(id->Text());
                }
            }
            // The value is walked even if it was a target itself, so nothing nested below it is
            // missed.
            CollectTargets(entry.value, targets);
        }
    } else if (value.IsList()) {
        for (const ContentValue& item : value.Items()) {
            CollectTargets(item, targets);
        }
    }
}

// Adds to the set and leaves it as it was when the document is missing. The names from that table
// are then unknown, so references to them are reported rather than passed over.
void CollectColumn(std::string_view fileName, std::string_view column, std::set<std::string, std::less<>>& into) {
    const auto document = engine::Content::Locate("data", fileName);
    if (!document) {
        return;
    }
    const ContentValue& rows = engine::Content::Document(*document);
    // A document whose root is not a list counts as having no rows.
    for (const ContentValue& row : rows.IsList() ? rows.Items() : std::vector<ContentValue>{}) {
        if (const ContentValue* value = row.IsMap() ? row.Find(column) : nullptr; value && value->IsScalar()) {
            into.insert(value->Text());
        }
    }
}

// The identifiers that the dungeon's rooms and the monsters' cards give themselves in code.
bool IsMadeInCode(std::string_view target, const TutorialContentNames& names) {
    // Accepts prefix, digits and suffix. "room_12_upgrade" has 15 characters, of which 5 and 8 are
    // fixed, leaving "12". The size must exceed the fixed parts, so there is at least one digit,
    // and in "room_upgrade" the two parts cannot share the underscore.
    const auto numbered = [&](std::string_view prefix, std::string_view suffix) {
        if (!target.starts_with(prefix) || !target.ends_with(suffix) ||
            target.size() <= prefix.size() + suffix.size()) {
            return false;
        }
        const std::string_view digits = target.substr(prefix.size(), target.size() - prefix.size() - suffix.size());
        return digits.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // The short prefix does not swallow the longer ones, because the rest must be digits:
    // "room_bigger_3" leaves "bigger_3" in the first test and is matched by the second.
    if (numbered("room_", "") || numbered("room_bigger_", "") || numbered("room_hit_area_", "") ||
        numbered("room_assign_", "") || numbered("room_", "_upgrade") || numbered("room_", "_purchase")) {
        return true;
    }
    if (target.starts_with("defender_picker_")) {
        // 16 is the length of "defender_picker_"; what follows must be the id of a monster. Change
        // the two together.
        return names.monsters.contains(target.substr(16));
    }
    return names.monsters.contains(target);
}

// Lists the steps that give the player something. A new kind of that sort has to be added here, or
// the check for steps that wait behind a grant will not see it.
bool IsGrant(int type) {
    switch (static_cast<A>(type)) {
    case A::AwardFreeSpin:
    case A::ForceNextFreeChest:
    case A::StartFirstTimeOffer:
    case A::GiveChestReward:
    case A::SetMinimumCurrency:
    case A::GiveMinimumCurrencyForNextRelic:
    case A::StartPetOffer:
    case A::EventFreeContinue:
    case A::EventFreeEntry:
    case A::EventFreeReviveAll: return true;
    default: return false;
    }
}

/// Steps after which nothing is left to wait for: a kill just after them restarts the game past the tutorial.
bool IsPassing(int type) {
    switch (static_cast<A>(type)) {
    case A::Comment:
    case A::DebugLog:
    case A::TrackProgress:
    case A::TriggerEventAnalytics:
    case A::UnlockGameArea:
    case A::CTAGameArea:
    case A::ClearCTAGameArea:
    case A::HideFinger:
    case A::HideDarkenator:
    case A::RestoreInteraction: return true;
    // Grants count as passing too, so several may follow one another at the end of a tutorial
    // without a report.
    default: return IsGrant(type);
    }
}

/// A wait for a condition that holds once a claim has been paid out, by its kind's name or number.
bool WaitsForAPrestige(const std::vector<std::string>& parameters) {
    // The kind may be written as a name or as a number, so both spellings are compared. An empty
    // list gives no value, which equals no kind.
    const std::optional<int> named = parameters.empty() ? std::nullopt : TutorialKindNumber(parameters[0], false);
    return named == static_cast<int>(C::LifetimePrestiges) ||
           (!parameters.empty() && parameters[0] == std::to_string(static_cast<int>(C::LifetimePrestiges)));
}

/// Steps that work on the overlay: the screen under them stays as it was.
bool KeepsTheScreen(int type) {
    switch (static_cast<A>(type)) {
    case A::Darkenate:
    case A::FingerElement:
    case A::LimitInteraction:
    case A::EnableBackButtonOverride:
    case A::ForceRefreshCanvases:
    case A::Coroutine:
    case A::WaitForSeconds: return true;
    // Grants pass without waiting, yet they are excluded here, so Order does not rely on a screen
    // that was open before one.
    default: return IsPassing(type) && !IsGrant(type);
    }
}

/// What the steps so far leave open, as far as a later step relies on it: a step that waits on a screen, a hub's
/// page or the defence set-up reads it from its start, and a step that waits for a screen to close or for a defender
/// to be placed hears only what happens after it starts. Taps go past the speech box to the game, so a line leaves
/// the screen as it was only while the darkening keeps taps off all but its holes.
struct HeldScreen {
    // Empty when no screen can be relied on, which is different from holding PopupType::None.
    std::optional<PopupType> popup;
    bool firstPrestige = false;
    bool defence = false;
    bool darkened = false;

    bool Is(PopupType type) const { return popup == type; }
    void Open(PopupType type) {
        // This must be worked out before popup is overwritten, since it compares with the old
        // screen: opening Prestige over Prestige keeps the flag, and any other change clears it.
        firstPrestige = firstPrestige && type == PopupType::Prestige && popup == type;
        popup = type;
        defence = false;
    }
};

class Checker {
public:
    Checker(const TutorialDataSO& data, const TutorialContentNames& names) : m_data(data), m_names(names) {}

    // Works once for each Checker, because the list of problems is moved out at the end.
    std::vector<std::string> Run() {
        std::map<std::string, std::size_t, std::less<>> index;
        for (std::size_t at = 0; at < m_data.AllTutorials.size(); ++at) {
            // emplace keeps the entry that is already there, so if an id occurs twice, lookups
            // lead to the earlier tutorial.
            index.emplace(m_data.AllTutorials[at].TutorialID, at);
        }
        std::optional<std::size_t> lastUnlocking;
        for (std::size_t at = 0; at < m_data.AllTutorials.size(); ++at) {
            const TutorialData& tutorial = m_data.AllTutorials[at];
            // A tutorial without an id is named by its position, counted from 1, so that its
            // problems can still be found.
            m_where = tutorial.TutorialID.empty() ? Format("tutorial {0}", at + 1) : tutorial.TutorialID;
            if (tutorial.TutorialID.empty()) {
                Report("has no id");
            }
            Conditions(tutorial.SkipConditions, "skipWhen");
            Conditions(tutorial.Conditions, "startWhen");
            Steps(tutorial);
            for (const TutorialConditionData& condition : tutorial.Conditions) {
                // The index was filled completely beforehand, so a tutorial may wait for one that
                // stands later in the list; only an id that occurs nowhere is reported.
                if (condition.ConditionType == static_cast<int>(C::TutorialCompleted) &&
                    !condition.Parameters.empty() && !index.contains(condition.Parameters[0])) {
                    Report(Format("can never start: it waits for {0}, which is no tutorial", condition.Parameters[0]));
                }
            }
            if (std::ranges::any_of(tutorial.Actions, [](const TutorialActionData& step) {
                    return step.ActionType == static_cast<int>(A::UnlockGameArea);
                })) {
                // Ends up as the position of the last tutorial that unlocks a feature, which is
                // why the loop that uses it has to come after this one.
                lastUnlocking = at;
            }
        }
        // Only tutorials finished in an unbroken run from the first have their unlocks applied again at each start,
        // and one that is not stored breaks the run at every start.
        for (std::size_t at = 0; lastUnlocking && at < *lastUnlocking; ++at) {
            // If the last unlocking tutorial is at position 4, those at 0 to 3 are looked at. That
            // one itself and all behind it may go unstored, as no later unlock depends on them.
            if (!m_data.AllTutorials[at].SaveWhenCompleted) {
                m_where = m_data.AllTutorials[at].TutorialID;
                Report("is not stored, so it must come after every tutorial that unlocks a feature");
            }
        }
        FindStartCycles(index);
        // A member is not moved from on return by itself, hence the explicit move.
        return std::move(m_problems);
    }

private:
    void Report(const std::string& problem) { m_problems.push_back(m_where + ": " + problem); }

    void Conditions(const std::vector<TutorialConditionData>& conditions, std::string_view list) {
        for (std::size_t at = 0; at < conditions.size(); ++at) {
            const TutorialConditionData& condition = conditions[at];
            // An unknown kind has to be caught before building: the factory merely logs it and
            // returns null, and Build takes a call that does not throw as a success.
            if (!IsDefined(static_cast<C>(condition.ConditionType))) {
                Report(Format("{0} has the unknown condition {1}", list, condition.TypeText));
                continue;
            }
            if (condition.ConditionType == static_cast<int>(C::WheelSpun) && at + 1 != conditions.size()) {
                // Testing it uses it up, so a later condition that fails would lose the spin.
                Report(Format("{0}: WheelSpun must be the last condition", list));
            }
            // A condition that does not build has been reported, and its parameters cannot be read for names.
            if (Build(condition.ConditionType, condition.Parameters, false, list)) {
                Names(condition.ConditionType, condition.Parameters, false);
            }
        }
    }

    void Steps(const TutorialData& tutorial) {
        // These four follow the tutorial from step to step: the narrowings not yet lifted, whether
        // the raids are paused, the latest grant that no waiting step has followed, and what the
        // screen is known to show.
        int narrowed = 0;
        bool paused = false;
        std::optional<std::size_t> grant;
        HeldScreen held = HeldAtStart(tutorial.Conditions);
        for (std::size_t at = 0; at < tutorial.Actions.size(); ++at) {
            const TutorialActionData& step = tutorial.Actions[at];
            const std::string where = Format("step {0}", at + 1);
            if (!IsDefined(static_cast<A>(step.ActionType))) {
                Report(Format("{0} has the unknown kind {1}", where, step.TypeText));
                // What this step would do to the screen is unknown, so nothing is relied on after
                // it. The same goes for a step that does not build.
                held = {};
                continue;
            }
            if (!Build(step.ActionType, step.Parameters, true, where)) {
                held = {};
                continue;
            }
            Names(step.ActionType, step.Parameters, true);
            // Has to come after Build, because it converts parameters to numbers without a check
            // of its own.
            Order(step, where, held);
            const auto kind = static_cast<A>(step.ActionType);
            if (kind == A::LimitInteraction) {
                ++narrowed;
            } else if (kind == A::RestoreInteraction) {
                // One restore lifts all narrowings, however many came before it, so the count goes
                // to 0 and not down by one.
                narrowed = 0;
            } else if (kind == A::ToggleRaidPause) {
                // The last toggle decides. The parameter was already read once when the step was
                // built, so the empty kind name does not end up in a message.
                paused = TutorialParameters(step.Parameters, "").Boolean(0);
            }
            // Tested before the step is itself recorded as a grant. With a grant at step 3, a
            // TrackProgress at step 4 and a WaitForPopup at step 5, step 5 is reported against
            // step 3; the reset then keeps the steps behind it from being reported for the same
            // grant.
            if (grant && !IsPassing(step.ActionType)) {
                Report(Format("{0} waits after the grant of step {1}, which a restart would give again: end the "
                              "tutorial with the grant",
                              where, *grant + 1));
                grant.reset();
            }
            if (IsGrant(step.ActionType)) {
                grant = at;
            }
        }
        if (narrowed > 0) {
            Report("narrows input with LimitInteraction and never restores it");
        }
        if (paused) {
            Report("pauses the raids with ToggleRaidPause and never resumes them");
        }
    }

    // Works out what the start conditions already promise, so that a first step may rely on a
    // screen that no step has opened. Skip conditions promise nothing and are not passed in.
    static HeldScreen HeldAtStart(const std::vector<TutorialConditionData>& conditions) {
        HeldScreen held;
        for (const TutorialConditionData& condition : conditions) {
            // Also protects the reads of the first parameter below, as conditions that failed to
            // build are still in this list.
            if (condition.Parameters.empty()) {
                held.defence = held.defence || condition.ConditionType == static_cast<int>(C::InDefenseSetup);
                continue;
            }
            if (condition.ConditionType == static_cast<int>(C::CurrentPopup)) {
                // One that is no number has been reported as such.
                const std::string& text = condition.Parameters[0];
                int number = 0;
                // from_chars is used because it reports an error instead of throwing, and unlike a
                // step in Order, the condition may not have been built successfully. A text that
                // is not entirely a number leaves the screen unknown.
                if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
                    error == std::errc{} && end == text.data() + text.size()) {
                    held.Open(static_cast<PopupType>(number));
                }
            } else if (condition.ConditionType == static_cast<int>(C::WaitForPvpHubPage)) {
                held.Open(PopupType::PvPHub);
            }
        }
        return held;
    }

    // Steps that read a screen or wait for what happens on it must follow, with only overlay and talk between, the
    // step that brought that screen up; otherwise the screen may be gone, or the moment past, when they start.
    void Order(const TutorialActionData& step, const std::string& where, HeldScreen& held) {
        const auto kind = static_cast<A>(step.ActionType);
        // Evaluated only by the kinds that call it: for others the first parameter may be missing
        // or be no number, and stoi would throw.
        const auto popup = [&] { return static_cast<PopupType>(std::stoi(step.Parameters[0])); };
        const auto require = [&](bool holds, std::string_view what) {
            if (!holds) {
                Report(Format("{0}: {1} must come right behind {2}", where, step.TypeText, what));
            }
        };
        switch (kind) {
        case A::Darkenate: held.darkened = true; break;
        case A::HideDarkenator: held.darkened = false; break;
        case A::TutorialMessage:
            // Without the darkening a tap meant for the message may change the screen, so
            // everything held is dropped.
            if (!held.darkened) {
                held = {};
            }
            break;
        case A::OpenPopup:
        case A::WaitForPopup: held.Open(popup()); break;
        case A::WaitForPopupClosed:
            // Checked before the reset below. Once the screen has closed only the darkening is
            // carried on, so a second wait for the same screen to close would be reported.
            require(held.Is(popup()), "the step that opens or waits for that screen");
            held = {.darkened = held.darkened};
            break;
        case A::NUFPrestigeStart:
            held.Open(PopupType::Prestige);
            // Set after Open, which would otherwise clear it when a different screen was held
            // before.
            held.firstPrestige = true;
            break;
        case A::NUFPrestigePerform:
        case A::WaitForNUFPrestigeFinish: require(held.firstPrestige, "NUFPrestigeStart"); break;
        // These leave what is held untouched. They are listed because the default branch would
        // forget the screen.
        case A::WaitForPrestigeState:
        case A::HidePrestigeBack:
        case A::CancelPrestige:
        case A::WaitForPrestige: break;
        // Other conditions can take any length of time, during which the player may leave the
        // screen, so it is no longer relied on.
        case A::WaitForCondition:
            // A wait until a claim has been paid out is the claim screen's own end, as the wait for the payout is.
            if (!WaitsForAPrestige(step.Parameters)) {
                held = {.darkened = held.darkened};
            }
            break;
        case A::WaitForPVPHubPage:
        case A::WaitForAssignedAttackers: require(held.Is(PopupType::PvPHub), "the wait for the PvP hub"); break;
        // These waits need nothing before them: once one is over, the event hub is known to be
        // open, and a wait for the attackers of an event may follow.
        case A::WaitForEventHubPage:
        case A::WaitForEventHubTab: held.Open(PopupType::EventHub); break;
        case A::EventHubOpenPaginatedPopup:
        case A::WaitForEventRewardsLadderOpenAction: break;
        case A::WaitForAssignedAttackersEvent:
            require(held.Is(PopupType::EventHub), "the wait for the event hub");
            break;
        case A::WaitForPVPDefenseOpen: held.defence = true; break;
        case A::WaitForPVPDefenseSetup: require(held.defence, "WaitForPVPDefenseOpen"); break;
        default:
            // A kind that no list mentions is taken to change the screen, so a new overlay step
            // needs an entry in KeepsTheScreen, or the steps behind it are reported.
            if (!KeepsTheScreen(step.ActionType)) {
                held = {.darkened = held.darkened};
            }
            break;
        }
    }

    // Builds the step or condition just to see whether it throws, and drops the result. Building a
    // TrackProgress step takes a number, so the numbering must be started again after a check and
    // before the steps to be played are built.
    bool Build(int type, const std::vector<std::string>& parameters, bool isAction, std::string_view where) {
        try {
            if (isAction) {
                TutorialActionFactory::CreateCondition({type, parameters, ToString(static_cast<A>(type))});
            } else {
                TutorialConditionFactory::CreateCondition(type, parameters);
            }
            return true;
        } catch (const std::exception& failure) {
            Report(Format("{0}: {1}", where, failure.what()));
            return false;
        }
    }

    void Target(const std::string& target) {
        // An empty target means that none is wanted. Others must come from a scene or template, or
        // follow a pattern of the names made in code.
        if (!target.empty() && !m_names.targets.contains(target) && !IsMadeInCode(target, m_names)) {
            Report("points at " + target + ", which no screen or room carries");
        }
    }

    // With noneToo, None is accepted as well: a step or condition may wait for no screen to be
    // open, but none can be opened, closed or waited on to close.
    void Popup(const std::string& number, bool noneToo) {
        const auto type = static_cast<PopupType>(std::stoi(number));
        if (!IsDefined(type) || (!noneToo && type == PopupType::None)) {
            Report("names the screen " + number + ", which does not exist");
        }
    }

    void Area(const std::string& number) {
        const auto area = static_cast<GameAreas>(static_cast<std::int16_t>(std::stoi(number)));
        // Invalid is refused by name, whether or not IsDefined accepts it.
        if (!IsDefined(area) || area == GameAreas::Invalid) {
            Report("names the feature " + number + ", which does not exist");
        }
    }

    // The caller chooses the set, since free chests are listed in a table of their own.
    void Chest(const std::string& chest, const std::set<std::string, std::less<>>& known) {
        if (!known.contains(chest)) {
            Report("names the chest " + chest + ", which does not exist");
        }
    }

    // Parameters have been read by the factory by now, so they are of their kinds.
    void Names(int type, const std::vector<std::string>& p, bool isAction) {
        // Only these two condition kinds are checked for names here; the ids of tutorials that
        // others wait for are looked up in Run, which has the index.
        if (!isAction) {
            if (type == static_cast<int>(C::CurrentPopup)) {
                Popup(p[0], true);
            } else if (type == static_cast<int>(C::CanAffordChestCondition)) {
                Chest(p[0], m_names.chests);
            }
            return;
        }
        switch (static_cast<A>(type)) {
        case A::TutorialMessage:
            if (!m_data.GetCharacter(p[1])) {
                Report("lets " + p[1] + " speak, who is no speaker");
            }
            try {
                // A missing text is signalled by an exception, which is turned into a report so
                // that the check goes on with the next step.
                Vorlan::RequireTranslation(p[0]);
            } catch (const std::exception& failure) {
                Report(failure.what());
            }
            break;
        case A::Darkenate:
            Target(p[0]);
            // The second target is optional, so its presence is tested before it is read.
            if (p.size() > 1) {
                Target(p[1]);
            }
            break;
        case A::LimitInteraction:
        case A::ScrollMonsterCollection: Target(p[0]); break;
        case A::FingerElement: Target(p[1]); break;
        case A::WaitForPopup: Popup(p[0], true); break;
        case A::WaitForPopupClosed:
        case A::OpenPopup:
        case A::ClosePopup: Popup(p[0], false); break;
        case A::UnlockGameArea:
        case A::LockGameArea:
        case A::CTAGameArea:
        case A::ClearCTAGameArea: Area(p[0]); break;
        case A::GiveChestReward: Chest(p[0], m_names.chests); break;
        case A::ForceNextFreeChest: Chest(p[0], m_names.freeChests); break;
        case A::ForceNextRaid:
            // With a second parameter of 100 or more the first is an index into the new player's
            // raids, counted from 0: with 5 such raids, 4 passes and 5 is reported.
            if (std::stoi(p[1]) >= 100 && std::stoi(p[0]) >= m_names.newPlayerRaids) {
                Report(Format("forces the new player's raid {0}, but there are {1}", p[0], m_names.newPlayerRaids));
            }
            break;
        case A::WaitForCondition: {
            // The inner condition's parameters are packed into one text, such as "0|3", and have
            // to be cut apart in the way the condition factory expects them.
            const std::vector<std::string> pieces = SplitConditionParameters(p[1]);
            const auto named = TutorialKindNumber(p[0], false);
            const int inner = named ? *named : std::stoi(p[0]);
            if (!IsDefined(static_cast<C>(inner))) {
                Report("waits for the unknown condition " + p[0]);
            } else {
                // The inner kind is handled as a condition, for which Names returns early, so this
                // goes one level deep and no further.
                if (Build(inner, pieces, false, "its condition")) {
                    Names(inner, pieces, false);
                }
            }
            break;
        }
        default: break;
        }
    }

    // A tutorial that waits, through others, for itself never starts.
    void FindStartCycles(const std::map<std::string, std::size_t, std::less<>>& index) {
        // 0 stands for not visited, 1 for being on the path that is now followed, and 2 for
        // finished without finding a cycle.
        std::vector<int> state(m_data.AllTutorials.size(), 0);
        std::function<bool(std::size_t)> visit = [&](std::size_t at) {
            // Coming back to a tutorial that is still on the path closes a circle, as when one
            // waits for a second that waits for the first.
            if (state[at] == 1) {
                return true;
            }
            if (state[at] == 2) {
                return false;
            }
            state[at] = 1;
            for (const TutorialConditionData& condition : m_data.AllTutorials[at].Conditions) {
                if (condition.ConditionType != static_cast<int>(C::TutorialCompleted) || condition.Parameters.empty()) {
                    continue;
                }
                // An id that belongs to no tutorial ends the path here; Run has already reported
                // it.
                if (const auto found = index.find(condition.Parameters[0]);
                    found != index.end() && visit(found->second)) {
                    return true;
                }
            }
            state[at] = 2;
            return false;
        };
        for (std::size_t at = 0; at < m_data.AllTutorials.size(); ++at) {
            // A search that finds a cycle returns at once and leaves its path marked 1, which
            // would mislead the next one. Starting afresh also means that a tutorial that merely
            // leads into a cycle is reported: if the third waits for the first, and the first and
            // second for each other, all three are named.
            std::ranges::fill(state, 0);
            if (visit(at)) {
                m_where = m_data.AllTutorials[at].TutorialID;
                Report("can never start: it waits for itself");
            }
        }
    }

    // Both are references, so the data and the names must outlive the Checker, as they do in
    // CheckTutorials, where it lives for one expression.
    const TutorialDataSO& m_data;
    const TutorialContentNames& m_names;
    std::vector<std::string> m_problems;
    std::string m_where;
};

} // namespace

// Reads the content as it is loaded now, so the result fits only tutorials of the same content.
// Documents and rows that lack what is looked for are passed over without an error.
TutorialContentNames TutorialContentNames::FromContent() {
    TutorialContentNames names;
    for (std::string_view folder : {"scenes", "templates"}) {
        for (const std::string& document : engine::Content::Documents(folder)) {
            if (const ContentValue* value = engine::Content::FindDocument(document)) {
                CollectTargets(*value, names.targets);
            }
        }
    }
    CollectColumn("ChestDatabase", "chestId", names.chests);
    CollectColumn("FreeChestDatabase", "chestId", names.freeChests);
    CollectColumn("CharacterDatabase", "monsterId", names.monsters);
    if (const auto document = engine::Content::Locate("data", "RaidDatabase")) {
        const ContentValue& rows = engine::Content::Document(*document);
        for (const ContentValue& row : rows.IsList() ? rows.Items() : std::vector<ContentValue>{}) {
            const ContentValue* location = row.IsMap() ? row.Find("locationUnlock") : nullptr;
            // The condition operator binds more loosely than &&, so the whole chain decides
            // between 1 and 0. A row without the column, or with another value in it, adds
            // nothing.
            names.newPlayerRaids += location && location->IsScalar() && location->Text() == "NUF" ? 1 : 0;
        }
    }
    return names;
}

// An empty result means that none of the checks found anything. Neither the data nor the names are
// changed.
std::vector<std::string> CheckTutorials(const TutorialDataSO& data, const TutorialContentNames& names) {
    return Checker(data, names).Run();
}

} // namespace vusk::game
