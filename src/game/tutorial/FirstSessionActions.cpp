#include "game/tutorial/FirstSessionActions.h"

#include "base/ScopeExit.h"
#include "engine/Time.h"
#include "engine/content/Codec.h"
#include "engine/content/ContentValue.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/navigation/EnvironmentTransitionAnimator.h"
#include "game/economy/prestige/views/PrestigeMenuScreen.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/raids/Raider.h"
#include "game/raids/RaidingParty.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/spells/ISpellCaster.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialTargets.h"
#include "game/tutorial/TutorialViewController.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"

#include <limits>

namespace vusk::game {
namespace {

constexpr std::string_view NUF_DEFAULT = "NUFDefault";

TutorialViewController* View() {
    const auto manager = ManagerCollection::Get<TutorialManager>();
    return manager ? manager->ViewController() : nullptr;
}

SceneTransitionManager* Screens() {
    return ManagerCollection::Get<SceneTransitionManager>().Get();
}

PrestigeMenuScreen* PrestigeScreen() {
    const SceneTransitionManager* screens = Screens();
    return screens ? screens->GetCurrentPopup<PrestigeMenuScreen>() : nullptr;
}

Raid* RaidIn(int environmentIndex) {
    const auto raids = ManagerCollection::Get<RaidManager>();
    return raids ? raids->GetRaidInEnvironment(environmentIndex) : nullptr;
}

bool IsRaiding(int environmentIndex) {
    const Raid* raid = RaidIn(environmentIndex);
    return raid && raid->CurrentState() == Raid::State::Raiding;
}

/// What the tutorial's stun does. A raider counts as stunned only while a stun among the effects that change its
/// numbers holds it, so the freeze also takes its whole speed.
std::shared_ptr<const SpellEffectDefinition> FreezeDefinition() {
    static const auto definition =
        std::make_shared<const SpellEffectDefinition>(engine::ReadValue<SpellEffectDefinition>(
            engine::ContentValue::Parse("{spellEffectId: tutorial_freeze, movementSpeedMultiplier: -1}", "tutorial")));
    return definition;
}

/// The caster of the tutorial's stuns, which stands nowhere.
class TutorialCaster final : public NonCharacterCaster {};

/// The first raid: raiders who reach a point of a room stand frozen, and the player is led to each in turn (the last
/// frozen first), with the room lit, a finger on it and touches kept to it, until the raid's party is gone.
///
/// The step also ends when the raid ends in any other way (it was won, lost or put off) or is gone, and a raider who
/// shakes off the stun is left to walk on: neither leaves the player's touches narrowed to a room.
class NUFForceRaidTapToWin final : public TutorialCoroutineAction {
public:
    NUFForceRaidTapToWin(int environmentIndex, int roomIndex, float roomPosition)
        : m_environmentIndex(environmentIndex), m_roomIndex(roomIndex), m_roomLocation(roomPosition) {}

private:
    // How long the step waits for the raid that it was placed behind to appear at all.
    static constexpr double RAID_PATIENCE_SECONDS = 3;

    engine::Routine PerformRoutine() override {
        m_stunnedRaiders.clear();
        co_await WaitForRaid();
        if (!m_raidCame) {
            co_return;
        }
        StartSideRoutine(StunRaiders());
        while (true) {
            const Raid* raid = RaidIn(m_environmentIndex);
            if (!raid || raid->CurrentState() != Raid::State::Raiding || !raid->Party() ||
                raid->Party()->AliveRaiders().empty()) {
                break;
            }
            std::shared_ptr<Raider> raider;
            if (!m_stunnedRaiders.empty()) {
                raider = m_stunnedRaiders.back().lock();
                m_stunnedRaiders.pop_back();
            }
            if (raider && raider->IsAlive()) {
                co_await Kill(raider);
            } else {
                co_await engine::NextFrame();
            }
        }
    }

    /// Sets m_raidCame when the raid is on.
    engine::Routine WaitForRaid() {
        double waited = 0;
        while (!RaidIn(m_environmentIndex) && waited < RAID_PATIENCE_SECONDS) {
            co_await engine::NextFrame();
            waited += engine::Time::Delta();
        }
        co_await engine::Until([this] {
            const Raid* raid = RaidIn(m_environmentIndex);
            return !raid || raid->CurrentState() >= Raid::State::Raiding;
        });
        m_raidCame = IsRaiding(m_environmentIndex);
    }

    engine::Routine StunRaiders() {
        while (true) {
            const Raid* raid = RaidIn(m_environmentIndex);
            if (!raid || raid->CurrentState() != Raid::State::Raiding || !raid->Party()) {
                co_return;
            }
            bool allStunned = true;
            for (const auto& raider : raid->Party()->AliveRaiders()) {
                if (raider->DetermineIfStunned()) {
                    continue;
                }
                if (raider->RoomIndex() == m_roomIndex && raider->RoomPosition() >= m_roomLocation && Stun(*raider)) {
                    m_stunnedRaiders.push_back(raider);
                    continue;
                }
                allStunned = false;
            }
            co_await engine::NextFrame();
            if (allStunned) {
                co_return;
            }
        }
    }

    engine::Routine Kill(std::shared_ptr<Raider> raider) {
        // The player is led to the room once every screen is closed; between two raiders taps are free again, and one
        // may have opened a screen over the dungeon.
        co_await engine::Until([] {
            const SceneTransitionManager* screens = Screens();
            return !screens || screens->CurrentPopupOrSectionType() == PopupType::None;
        });
        const int room = raider->RoomIndex();
        // The arrows may have taken the view to another location between two raiders: a change they began lands
        // first, then the view comes back to the raid's own.
        co_await engine::Until([] {
            const auto curtain = EnvironmentTransitionAnimator::Instance();
            return !curtain || !curtain->IsCurtainPassing();
        });
        if (const auto environment = EnvironmentManager::Instance()) {
            if (EnvironmentManager::CurrentEnvironmentIndex() != m_environmentIndex) {
                environment->ChangeEnvironment(m_environmentIndex, false);
            }
            environment->LerpToRoom(room);
            co_await engine::Until([environment] { return !environment || !environment->IsLerping(); });
        }
        co_await engine::NextFrame();
        // The room's targets may still be being made, as the dungeon is at a start; they are waited for a little, as
        // any step waits for its target, and a raider whose room never shows them fails the step, which ends his stun.
        const std::string lit = "room_" + std::to_string(room);
        const std::string hitArea = "room_hit_area_" + std::to_string(room);
        double waited = 0;
        while ((!TutorialTargets::FindTarget(lit) || !TutorialTargets::FindTarget(hitArea)) &&
               waited <= TutorialTargets::LONGEST_WAIT_SECONDS) {
            co_await engine::NextFrame();
            waited += TutorialTargets::WaitedThisFrame();
        }
        if (TutorialViewController* view = View()) {
            // Set first: a room without its tap area fails the narrowing, and the lit room and the finger shown
            // before it must still go when the step ends, or the dark would keep every tap off the game.
            m_isGuiding = true;
            view->Darkenate(lit, "");
            view->Finger(FingerDirection::PointDown, hitArea);
            view->OverrideInteraction(hitArea);
        }
        const std::weak_ptr<Raider> watched = raider;
        raider.reset();
        co_await engine::Until([this, watched] {
            const auto alive = watched.lock();
            return !alive || !alive->IsAlive() || !IsRaiding(m_environmentIndex);
        });
        StopGuiding();
    }

    bool Stun(Raider& raider) {
        CharacterEffectManager* effects = CharacterEffectManager::Instance();
        if (!effects) {
            return false;
        }
        auto effect = std::make_shared<OngoingEffect>();
        effect->Id = effects->TakeNextOngoingEffectId();
        effect->ElapsedTime = 0;
        effect->DurationSeconds = std::numeric_limits<std::int32_t>::max();
        effect->CastEnvironmentIndex = raider.EnvironmentIndex();
        effect->CastRoomIndex = raider.RoomIndex();
        effect->CastPosition = raider.RoomPosition();
        effect->Caster = &m_caster;
        effect->Definition = FreezeDefinition();
        effect->SpellDefinition = std::make_shared<SpellDefinition>();
        effect->InitialTarget = &raider;
        effect->IsStun = true;
        // A raider immune to stuns refuses, and walks on: it is neither pushed nor stunned again each frame.
        if (!raider.AddOngoingEffect(*effect)) {
            return false;
        }
        effects->AddOngoingEffect(effect);
        m_ongoingEffects.push_back(std::move(effect));
        return true;
    }

    void StopGuiding() {
        if (!std::exchange(m_isGuiding, false)) {
            return;
        }
        if (TutorialViewController* view = View()) {
            view->HideFinger();
            view->HideDarkenator();
            view->ResetOverrides();
        }
    }

    void OnStopped() override {
        StopGuiding();
        for (const auto& effect : std::exchange(m_ongoingEffects, {})) {
            effect->Terminate();
        }
        m_stunnedRaiders.clear();
    }

    TutorialCaster m_caster;
    std::vector<std::shared_ptr<OngoingEffect>> m_ongoingEffects;
    std::vector<std::weak_ptr<Raider>> m_stunnedRaiders;
    int m_environmentIndex;
    int m_roomIndex;
    float m_roomLocation;
    bool m_isGuiding = false;
    bool m_raidCame = false;
};

/// Opens the prestige screen in its first-time sequence with both bars hidden. An open that the screens refuse (one
/// is loading) is asked again each frame until the screen is there, so the player is never left without bars.
class NUFPrestigeStart final : public TutorialCoroutineAction {
    engine::Routine PerformRoutine() override {
        PrestigeMenuScreen::NextPrestigeIsFirstNuf() = true;
        while (true) {
            SceneTransitionManager* screens = Screens();
            if (!screens || screens->CurrentPopupOrSectionType() == PopupType::Prestige) {
                break;
            }
            if (!screens->IsLoadInProgress()) {
                screens->ShowPopup(PopupType::Prestige);
                screens->ToggleUI(UIState::ShowNoBars);
            }
            co_await engine::NextFrame();
        }
        if (SceneTransitionManager* screens = Screens()) {
            screens->ToggleUI(UIState::ShowNoBars);
        }
        co_await engine::Until([] {
            const PrestigeMenuScreen* screen = PrestigeScreen();
            return !screen || screen->IsInNufAnimState(NUF_DEFAULT);
        });
    }
};

class NUFPrestigePerform final : public InstantTutorialAction {
    void PerformInstant() override {
        if (PrestigeMenuScreen* screen = PrestigeScreen()) {
            screen->Prestige();
        }
        if (SceneTransitionManager* screens = Screens()) {
            screens->ToggleUI(UIState::ShowNoBars);
        }
    }
};

class WaitForPrestigeStateAction final : public TutorialCoroutineAction {
public:
    WaitForPrestigeStateAction(int state, bool orFurther) : m_desiredState(state), m_orFurther(orFurther) {}

private:
    engine::Routine PerformRoutine() override {
        if (!PrestigeScreen()) {
            co_return;
        }
        co_await engine::Until([this] {
            const PrestigeMenuScreen* screen = PrestigeScreen();
            if (!screen) {
                return true;
            }
            const int state = static_cast<int>(screen->CurrentState());
            return m_orFurther ? state >= m_desiredState : state == m_desiredState;
        });
    }

    int m_desiredState;
    bool m_orFurther;
};

/// Taken afresh each frame, as the screen may close and open again.
class WaitForNUFPrestigeFinish final : public TutorialCoroutineAction {
    engine::Routine PerformRoutine() override {
        co_await engine::Until([] {
            const PrestigeMenuScreen* screen = PrestigeScreen();
            return screen && screen->IsInNufAnimState(NUF_DEFAULT);
        });
    }
};

class NavigateDungeonToAction final : public TutorialCoroutineAction {
public:
    NavigateDungeonToAction(int environment, int roomIndex, bool ownDungeon)
        : m_environment(environment), m_roomIndex(roomIndex), m_ownDungeon(ownDungeon) {}

private:
    engine::Routine PerformRoutine() override {
        const auto environment = EnvironmentManager::Instance();
        if (!environment) {
            co_return;
        }
        // The view is the lesson's until it has been brought where the lesson's next step points: a tap in the frame
        // after it stops would otherwise buy or open what that step is about to point at, leaving it nothing to show.
        const auto input = ManagerCollection::Get<InputManager>();
        if (input) {
            input->DisableSystem(InputBlockFlags::TutorialNavigation);
        }
        const ScopeExit release([input] {
            if (input) {
                input->EnableSystem(InputBlockFlags::TutorialNavigation);
            }
        });
        // A location change that the arrows began would otherwise land after this one, elsewhere.
        co_await engine::Until([] {
            const auto curtain = EnvironmentTransitionAnimator::Instance();
            return !curtain || !curtain->IsCurtainPassing();
        });
        if (!environment) {
            co_return;
        }
        if (m_ownDungeon) {
            environment->ChangeEnvironment(m_environment, false);
        }
        environment->LerpToRoom(m_roomIndex);
        co_await engine::Until([environment] { return !environment || !environment->IsLerping(); });
        co_await engine::NextFrame();
    }

    int m_environment;
    int m_roomIndex;
    bool m_ownDungeon;
};

} // namespace

std::unique_ptr<TutorialAction> MakeNUFForceRaidTapToWin(int environmentIndex, int roomIndex, float roomPosition) {
    return std::make_unique<NUFForceRaidTapToWin>(environmentIndex, roomIndex, roomPosition);
}

std::unique_ptr<TutorialAction> MakeNUFPrestigeStart() {
    return std::make_unique<NUFPrestigeStart>();
}

std::unique_ptr<TutorialAction> MakeNUFPrestigePerform() {
    return std::make_unique<NUFPrestigePerform>();
}

std::unique_ptr<TutorialAction> MakeWaitForPrestigeState(int state, bool orFurther) {
    return std::make_unique<WaitForPrestigeStateAction>(state, orFurther);
}

std::unique_ptr<TutorialAction> MakeWaitForNUFPrestigeFinish() {
    return std::make_unique<WaitForNUFPrestigeFinish>();
}

std::unique_ptr<TutorialAction> MakeNavigateDungeonTo(int environment, int roomIndex) {
    return std::make_unique<NavigateDungeonToAction>(environment, roomIndex, true);
}

std::unique_ptr<TutorialAction> MakeNavigateEventDungeonTo(int roomIndex) {
    return std::make_unique<NavigateDungeonToAction>(-1, roomIndex, false);
}

} // namespace vusk::game
