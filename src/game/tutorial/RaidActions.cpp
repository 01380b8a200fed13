// The steps that act on raids: the next audit forced, running ones postponed or paused, the defenders revived, and the
// special event's set-up and free coupons.
#include "game/tutorial/TutorialStepKinds.h"

#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

namespace {

using tutorial::CallAction;
using tutorial::EventRaids;
using tutorial::Make;
using tutorial::Manager;
using Vorlan::ZVKLog;

// The environment and the raid index are both forced before the optional start, so an audit
// started here begins after both choices are in place. Without an audit manager nothing is forced,
// yet the step still ends, because InstantTutorialAction::Perform calls Finished once
// PerformInstant returns.
class ForceNextRaidAction final : public InstantTutorialAction {
public:
    // The raid index comes first here, while ForceSetAuditIndexForEnvironment takes the
    // environment first. Both are plain ints, so the compiler would not notice a swap.
    ForceNextRaidAction(int raidIndex, int environmentIndex, bool autoStart)
        : m_raidIndex(raidIndex), m_environmentIndex(environmentIndex), m_autoStart(autoStart) {}

private:
    void PerformInstant() override {
        const auto audits = AuditManager::Instance();
        if (!audits) {
            return;
        }
        audits->ForceSetNextAuditEnvironment(m_environmentIndex);
        audits->ForceSetAuditIndexForEnvironment(m_environmentIndex, m_raidIndex);
        if (m_autoStart) {
            audits->StartAudit();
        }
    }

    int m_raidIndex;
    int m_environmentIndex;
    bool m_autoStart;
};

class ReviveAllCharactersAction final : public InstantTutorialAction {
    void PerformInstant() override {
        if (CharacterManager* characters = Manager<CharacterManager>()) {
            // Revive is called on each owned defender without asking whether it needs it.
            for (const auto& defender : characters->GetOwnedDefenders()) {
                defender->Revive();
            }
        }
    }
};

// Holds a callable by value and looks the event manager up only when the step is performed, so a
// step can be built before that manager exists. If it is still absent then, the callable is
// skipped and the step ends.
template <class Do>
class EventRaidAction final : public InstantTutorialAction {
public:
    explicit EventRaidAction(Do action) : m_action(std::move(action)) {}

private:
    void PerformInstant() override {
        if (PVEEventRaidManager* events = EventRaids()) {
            m_action(*events);
        }
    }

    Do m_action;
};

// Deduces the callable's type, which a lambda's caller could not write out as a template argument.
template <class Do>
std::unique_ptr<TutorialAction> OnEventRaids(Do action) {
    return std::make_unique<EventRaidAction<Do>>(std::move(action));
}

} // namespace

std::unique_ptr<TutorialAction> MakeRaidStep(TutorialActionTypes type, const TutorialParameters& p) {
    using T = TutorialActionTypes;
    switch (type) {
    // Parameters 3, 1, true force environment 1, set index 3 for it and start the audit at once.
    case T::ForceNextRaid: return Make<ForceNextRaidAction>(p.Integer(0), p.Integer(1), p.Boolean(2));
    case T::ReviveAllCharacters: return Make<ReviveAllCharactersAction>();
    case T::PostponeAudits:
        return Make<CallAction<RaidManager>>([](RaidManager& raids) { raids.PostponeActiveRaids(true); });
    case T::ForceRozoruradiSetup: {
        // The text is copied into the lambda because the step runs long after this call, when the
        // parameters behind p may be gone.
        std::string setup = p.Text(0);
        return OnEventRaids([setup](PVEEventRaidManager& events) {
            ZVKLog::Warning("Happening");
            events.SetForcedSetupID(setup);
        });
    }
    case T::ToggleRaidPause: {
        const bool pausing = p.Boolean(0);
        return Make<CallAction<RaidManager>>([pausing](RaidManager& raids) { raids.SetPause(pausing); });
    }
    case T::EventFreeContinue:
        return OnEventRaids([](PVEEventRaidManager& events) { events.GiveFreeContinueCoupon(); });
    // Unlike the two coupon steps beside it, this one works by resetting the event manager's
    // timestamp.
    case T::EventFreeEntry: return OnEventRaids([](PVEEventRaidManager& events) { events.ResetTimestamp(); });
    case T::EventFreeReviveAll:
        return OnEventRaids([](PVEEventRaidManager& events) { events.GiveFreeReviveAllCoupon(); });
    // Null tells the caller that this function makes no step of that kind.
    default: return nullptr;
    }
}

} // namespace vusk::game
