/*
 * Flies a courier across the dungeon and pays out the box it carries. Two state machines run side
 * by side: the courier patrols, escapes and is gone, while its box is idle, drops, bursts and
 * finishes. ResetPresent starts a flight, UpdateTime advances both machines, and a tap sends the
 * courier off and lets the box fall by itself. The payout happens during the fall, either when
 * UpdateTime finds the flag for it set or when the box event calls GiveReward directly. Afterwards
 * the burst plays out and the box contents return to the courier, ready for another flight.
 */
#include "game/rewards/presents/BasePresent.h"

#include "base/Format.h"
#include "base/Random.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/analytics/CTAAnalyticGenerator.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/AudioProducer.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/EnvironmentPresent.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/rewards/presents/PresentDefinition.h"
#include "game/rewards/presents/PresentManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {

using Vorlan::ZVKLog;

namespace {

// Null when there is no dungeon. Callers check this result and then the single locators too, since
// each may be absent.
EnvironmentPresent* Locators() {
    const auto dungeon = EnvironmentManager::Instance();
    return dungeon ? dungeon->EnvironmentPresent() : nullptr;
}

// Two boxes overlap only if their ranges meet on all three axes. The comparisons include the
// edges, so boxes that merely touch count: 0 to 2 and 2 to 4 overlap on that axis.
bool Overlap(const CharacterBox& a, const CharacterBox& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y && a.min.z <= b.max.z &&
           a.max.z >= b.min.z;
}

bool Holds(const CharacterBox& box, engine::Vec3 point) {
    return box.Contains(point.XY()) && point.z >= box.min.z && point.z <= box.max.z;
}

/// How near, as a share of the screen's width, a burst's amount may come to the side of the screen.
constexpr float SCREEN_MARGIN = 0.03f;

/// Moves `node` under `parent` without moving it in the world.
void Reparent(engine::Node& node, engine::Node* parent) {
    // With no new parent the node stays where it is in the tree, rather than being detached.
    if (parent) {
        node.SetParentKeepingPosition(parent);
    }
}

} // namespace

// The courier.

void BasePresent::Describe(engine::Type<BasePresent>& type) {
    type.Field("animator", &BasePresent::m_animator)
        .Field("spriteObjects", &BasePresent::m_spriteObjects)
        .Field("characterBounds", &BasePresent::m_characterBounds)
        .Field("soundController", &BasePresent::m_soundController)
        .Field("characterContainer", &BasePresent::m_characterContainer)
        .Field("tappedEscapeSpeed", &BasePresent::m_tappedEscapeSpeed)
        .Field("escapeSpeed", &BasePresent::m_escapeSpeed)
        .Field("moveSpeed", &BasePresent::m_moveSpeed)
        .Field("minMoveTimePercent", &BasePresent::m_minMoveTimePercent)
        .Field("maxMoveTimePercent", &BasePresent::m_maxMoveTimePercent);
}

void BasePresent::Initialize(std::shared_ptr<const PresentDefinition> definition) {
    m_definition = std::move(definition);
}

// Prepares the courier for a new flight. Two steps depend on earlier ones: FlipSprite reads the
// direction, and RecalculateMoveTimes reads the life span and elapsed time. Were an old elapsed
// time of 25 still there with a span of 30, the stop time would come out as 5 instead of 30.
void BasePresent::ResetPresent(double lifeSpan, int environmentIndex, bool startsOnLeft, bool forceMove) {
    m_lifeSpan = lifeSpan;
    m_environmentIndex = environmentIndex;
    m_currentState = CourierState::Patrolling;
    StateChanged();
    m_currentLifeTime = 0;
    m_currentStopTime = 0;
    m_isStopped = false;
    m_rewardGiven = false;
    m_tapped = false;
    m_isMovingLeft = !startsOnLeft;
    FlipSprite();
    if (m_soundController) {
        m_soundController->StopAllSounds();
    }
    RecalculateMoveTimes(forceMove);
}

void BasePresent::SetCurrentState(CourierState state) {
    m_currentState = state;
    StateChanged();
}

void BasePresent::StateChanged() {
    switch (m_currentState) {
    // The tapped speed is chosen at the moment of the change, so m_tapped has to be set before the
    // state becomes Escaping; setting it later has no effect on the speed until the next change.
    case CourierState::Escaping: m_currentSpeed = m_tapped ? m_tappedEscapeSpeed : m_escapeSpeed; break;
    case CourierState::Patrolling: m_currentSpeed = m_moveSpeed; break;
    default: ZVKLog::Warning("Unknown state for CourierPresent '{0}'", ToString(m_currentState)); break;
    }
}

void BasePresent::SetAnimatorBool(std::string_view parameter, bool value) const {
    if (m_animator) {
        m_animator->SetBool(parameter, value);
    }
}

void BasePresent::StartEscaping(bool isScared) {
    SetCurrentState(CourierState::Escaping);
    // Being scared affects the animation only. The escape speed depends on m_tapped.
    if (isScared) {
        SetAnimatorBool(SCARED, true);
    }
}

void BasePresent::PresentTapped() {
    m_tapped = true;
    if (m_characterBounds) {
        m_characterBounds->SetEnabled(false);
    }
}

void BasePresent::ToggleVisiblity(bool show) {
    if (show) {
        ShowPresent();
    } else {
        HidePresent();
    }
}

// Hiding affects sprites, bounds and sound only. State and timers are untouched, so a hidden
// courier goes on with its flight wherever UpdateTime is still called.
void BasePresent::HidePresent() {
    for (const auto& sprite : m_spriteObjects) {
        if (sprite) {
            sprite->SetActive(false);
        }
    }
    if (m_characterBounds) {
        m_characterBounds->SetEnabled(false);
    }
    if (m_soundController) {
        m_soundController->Mute();
    }
}

void BasePresent::ShowPresent() {
    for (const auto& sprite : m_spriteObjects) {
        if (sprite) {
            sprite->SetActive(true);
        }
    }
    if (m_characterBounds) {
        // A courier already tapped keeps its bounds disabled, so hiding and showing it does not
        // undo what PresentTapped did.
        m_characterBounds->SetEnabled(!m_tapped);
    }
    if (m_soundController) {
        m_soundController->UnMute();
    }
}

void BasePresent::FlipSprite() {
    engine::Vec2 scale = GetNode().LocalScale();
    // Works from the absolute value, so repeated calls with the same direction do not flip it back
    // and the size is kept: 0.5 becomes -0.5 when moving left and 0.5 again when moving right.
    scale.x = m_isMovingLeft ? -std::abs(scale.x) : std::abs(scale.x);
    GetNode().SetLocalScale(scale);
}

void BasePresent::UpdateTime(double deltaTime) {
    // The span is tested before the time is added, so the escape starts on the call after the one
    // that reaches it. With a span of 10 and steps of 0.5, the call that brings the time to 10
    // still patrols. A tapped courier is already escaping and skips the second branch.
    if (m_currentLifeTime < m_lifeSpan) {
        m_currentLifeTime += deltaTime;
    } else if (m_currentState == CourierState::Patrolling) {
        SetAnimatorBool(ESCAPING, true);
        SetCurrentState(CourierState::Escaping);
    }
    // One timer is cleared while the other runs, so each measures only the current stretch of
    // flying or hovering. ShouldMove relies on this when it compares them with its targets.
    if (m_isStopped) {
        m_currentStopTime += deltaTime;
        m_currentMoveTime = 0;
    } else {
        m_currentMoveTime += deltaTime;
        m_currentStopTime = 0;
    }
    switch (m_currentState) {
    case CourierState::Patrolling: {
        const EnvironmentPresent* locators = Locators();
        const engine::Node* left = locators ? locators->LeftPatrolLocation() : nullptr;
        const engine::Node* right = locators ? locators->RightPatrolLocation() : nullptr;
        // The turning points are measured at the character container when there is one, because it
        // can sit away from the root node that MoveForward shifts.
        const engine::Node& part = m_characterContainer ? *m_characterContainer : GetNode();
        const float x = part.Position().x;
        // Only the limit in the direction of flight is tested. A courier that has overshot the
        // left limit turns once and then flies back, instead of turning again on each update while
        // still outside.
        if (m_isMovingLeft) {
            if (left && x < left->Position().x) {
                m_isMovingLeft = false;
                FlipSprite();
            }
        } else if (right && x > right->Position().x) {
            m_isMovingLeft = true;
            FlipSprite();
        }
        if (ShouldMove()) {
            MoveForward(deltaTime);
        }
        break;
    }
    case CourierState::Escaping:
        if (IsOutOfView()) {
            OnIsFinished();
            // Set directly and not through SetCurrentState, as StateChanged knows no speed for
            // Gone and would log a warning. OnIsFinished runs once, because the next update no
            // longer enters this case.
            m_currentState = CourierState::Gone;
        }
        MoveForward(deltaTime);
        break;
    default: break;
    }
}

bool BasePresent::IsOutOfView() const {
    const EnvironmentPresent* locators = Locators();
    const CharacterBounds* view = locators ? locators->VisualBounds() : nullptr;
    if (!view || !m_characterBounds) {
        // With nothing to measure against, it has left once it is far off its patrol.
        return true;
    }
    const CharacterBox location = view->GetBounds();
    CharacterBox own = m_characterBounds->GetBounds();
    // Giving the courier the depth range of the view takes z out of the test, so only its place
    // across and up the view decides whether it has left.
    own.min.z = location.min.z;
    own.max.z = location.max.z;
    return !Overlap(own, location) && !Holds(location, own.min) && !Holds(location, own.max);
}

void BasePresent::MoveForward(double deltaTime) {
    const auto step = static_cast<float>(deltaTime);
    engine::Vec3 position = GetNode().Position();
    // Direction mirrors the horizontal part only; the vertical part keeps its sign. A speed of (2,
    // 1) over 0.5 seconds moves a courier flying left by -1 and 0.5.
    position.x += (m_isMovingLeft ? -m_currentSpeed.x : m_currentSpeed.x) * step;
    position.y += m_currentSpeed.y * step;
    GetNode().SetPosition(position);
}

// Decides whether this patrol step moves, and switches between flying and hovering on the way, so
// calling it has side effects. With a move target of 4 it returns true while the move time is
// below 4, then starts the hover and returns false until the stop target is reached.
bool BasePresent::ShouldMove() {
    if (m_isStopped) {
        if (m_currentStopTime < m_targetStopTime) {
            return false;
        }
        m_isStopped = false;
        SetAnimatorBool(HOVER, false);
        return true;
    }
    if (m_currentMoveTime < m_targetMoveTime) {
        return true;
    }
    m_isStopped = true;
    SetAnimatorBool(HOVER, true);
    return false;
}

// Move times are shares of the time one crossing of the patrol takes. A span of 12 at speed 3
// takes 4 seconds, so a minimum share of 0.5 gives 2 seconds. With a missing locator or zero speed
// the crossing is 0, both limits are 0 and the courier hovers from its first patrol update.
void BasePresent::RecalculateMoveTimes(bool forceMove) {
    m_currentMoveTime = 0;
    m_currentStopTime = 0;
    const EnvironmentPresent* locators = Locators();
    const engine::Node* left = locators ? locators->LeftPatrolLocation() : nullptr;
    const engine::Node* right = locators ? locators->RightPatrolLocation() : nullptr;
    const float span = left && right ? right->Position().x - left->Position().x : 0;
    const float speed = m_moveSpeed.Length();
    const float crossing = speed > 0 ? span / speed : 0;
    ZVKLog::Debug("maxMoveTime {0}", crossing);
    m_moveTimeMin = crossing * m_minMoveTimePercent;
    m_moveTimeMax = crossing * m_maxMoveTimePercent;
    m_targetMoveTime = engine::GameRandom().Range(m_moveTimeMin, m_moveTimeMax);
    // The hover is given all the life that remains. After a reset with a span of 30 and a move
    // time of 4, hovering starts near 4 and the life ends at 30, before 30 seconds of hovering are
    // over, so the courier hovers until it escapes.
    m_targetStopTime = m_lifeSpan - m_currentLifeTime;
    if (forceMove) {
        m_isStopped = false;
    }
    ZVKLog::Debug("Target move time: {0}, Target stop time: {1}, Lifetime: {2}", m_targetMoveTime, m_targetStopTime,
                  m_lifeSpan);
}

// The courier with a box.

void CourierPresent::Describe(engine::Type<CourierPresent>& type) {
    type.Base<BasePresent>()
        .Field("boxSoundController", &CourierPresent::m_boxSoundController)
        .Field("boxAnimator", &CourierPresent::m_boxAnimator)
        .Field("contents", &CourierPresent::m_contents)
        .Field("courierBoxContents", &CourierPresent::m_courierBoxContents)
        .Field("courierBoxContainer", &CourierPresent::m_courierBoxContainer)
        .Field("courierBoxSprites", &CourierPresent::m_courierBoxSprites)
        .Field("burstAnimation", &CourierPresent::m_burstAnimation)
        .Field("softCurrencyText", &CourierPresent::m_softCurrencyText)
        .Field("premiumCurrencyText", &CourierPresent::m_premiumCurrencyText)
        .Field("prestigeCurrencyText", &CourierPresent::m_prestigeCurrencyText)
        .Field("raidKeyCurrencyText", &CourierPresent::m_raidKeyCurrencyText)
        .Field("boxDropTime", &CourierPresent::m_boxDropTime)
        .Action("PlayWingFlap", &CourierPresent::PlayWingFlap)
        .Action("BoxDropGiveReward", &CourierPresent::BoxDropGiveReward)
        .Action("BoxDropAnimFinished", &CourierPresent::BoxDropAnimFinished);
}

// The courier's own flight being over is not enough: while its box is dropping or bursting, the
// present still counts as busy. Idle covers the courier that left without being tapped.
bool CourierPresent::IsFinished() const {
    return BasePresent::IsFinished() && (m_boxState == BoxState::Idle || m_boxState == BoxState::Finished);
}

void CourierPresent::ResetPresent(double lifeSpan, int environmentIndex, bool startsOnLeft, bool forceMove) {
    BasePresent::ResetPresent(lifeSpan, environmentIndex, startsOnLeft, forceMove);
    m_boxState = BoxState::Idle;
    // If left set from an earlier flight, the flag would pay out on the first update of the next
    // drop.
    m_boxDropGiveReward = false;
    if (m_boxSoundController) {
        m_boxSoundController->StopAllSounds();
    }
}

void CourierPresent::UpdateTime(double deltaTime) {
    BasePresent::UpdateTime(deltaTime);
    switch (m_boxState) {
    case BoxState::Dropping:
        // The flag is read only while the box is dropping, and GiveReward moves the box on to
        // Bursting, so later updates do not pay again.
        if (m_boxDropGiveReward) {
            GiveReward();
        }
        break;
    case BoxState::Bursting:
        KeepAmountsReadable(false);
        // The burst is over once its animator is back in the idle state. TakeTap moved the
        // contents out to the dungeon, so they are put back under the courier's container here,
        // and their local position and scale are reset because reparenting kept them where they
        // had landed.
        if (m_burstAnimation && m_burstAnimation->CurrentState(0).IsName(BURST_IDLE_STATE) && m_courierBoxContents) {
            Reparent(*m_courierBoxContents, m_courierBoxContainer.Get());
            m_courierBoxContents->SetLocalPosition({0, 0, 0});
            m_courierBoxContents->SetLocalScale({1, 1});
            m_boxState = BoxState::Finished;
        }
        break;
    default: break;
    }
}

bool CourierPresent::TakeTap() {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    // While another popup or section is open the tap is refused before anything has changed.
    if (scenes && scenes->CurrentPopupOrSectionType() != PopupType::None) {
        return false;
    }
    BasePresent::PresentTapped();
    // Comes after BasePresent::PresentTapped, which sets m_tapped, so that the change of state
    // picks the tapped escape speed.
    StartEscaping(false);
    const EnvironmentPresent* locators = Locators();
    if (m_courierBoxContents && locators) {
        // The contents now hang under the dungeon's box container, so the box falls in place and
        // does not follow the courier away.
        Reparent(*m_courierBoxContents, locators->PresentBoxContainer());
    }
    SetAnimatorBool(SCARED, true);
    if (m_boxAnimator) {
        m_boxAnimator->SetBool(BOX_TAPPED, true);
    }
    m_boxState = BoxState::Dropping;
    return true;
}

void CourierPresent::PresentTapped() {
    TakeTap();
}

void CourierPresent::OnIsFinished() {
    // ResetPresent does not touch the animator flags, so they are cleared here; otherwise the next
    // flight would begin with the escaping, scared or hovering flag still set.
    SetAnimatorBool(ESCAPING, false);
    SetAnimatorBool(SCARED, false);
    SetAnimatorBool(HOVER, false);
    if (m_boxAnimator) {
        m_boxAnimator->SetBool(BOX_TAPPED, false);
    }
}

void CourierPresent::TriggerBurst(std::string_view trigger) const {
    if (m_burstAnimation) {
        m_burstAnimation->SetTrigger(trigger);
    }
}

void CourierPresent::GiveReward() {
    BasePresent::GiveReward();
    // Paid once: the fall may call both hooks, and the box bursts after the first.
    m_boxDropGiveReward = false;
    const auto rewards = ManagerCollection::Get<RewardManager>();
    const std::string rewardId = m_definition ? m_definition->RewardID() : std::string();
    // A missing manager or definition ends in the same null row as an unknown reward, and one
    // branch below handles them all.
    const auto row = rewards && m_definition ? rewards->FindReward(rewardId) : nullptr;
    const auto profile = Profile::Instance();
    if (!row || !profile) {
        CrashlyticsCustomExceptionLogging::Report("CourierPresent", Format("Unknown RewardID: {0}", rewardId));
        // The box still bursts empty, so that the courier can go back to its pool.
        m_boxState = BoxState::Bursting;
        TriggerBurst("Coins");
        return;
    }
    auto& random = engine::GameRandom();
    const auto minutes = random.Range(static_cast<float>(row->SoftCurrencyMinutesMin()),
                                      static_cast<float>(row->SoftCurrencyMinutesMax()));
    if (minutes != 0) {
        const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
        const double perSecond =
            generators ? generators->CalculateTotalMultipliedOutputPerSecond(MultiplierTypes::OnlineSpellOrTrophy) : 0;
        // Soft currency is paid as minutes of current income: 5 minutes at 200 per second is 5 ×
        // 60 × 200 = 60000. Without the generator manager the rate is 0.
        const double amount = minutes * 60.0 * perSecond;
        profile->GetWallet(Currency::SoftCurrency).Add(amount, EconomyTracking::Context::Courier);
        TriggerBurst("Coins");
        if (m_softCurrencyText) {
            m_softCurrencyText->SetText("+ " + NumberFormatter::CurrencyToString(amount, 2, true, false));
        }
    }
    // Shared by the currencies paid in whole amounts. Each one that draws more than zero pays,
    // fires its trigger and sets its text, so one reward can pay several currencies; a draw of
    // zero leaves the text and the animator alone.
    const auto payInts = [&](int low, int high, Currency currency, std::string_view trigger,
                             const engine::Ref<Vorlan::SmartText>& text) {
        // The + 1 is there so that the highest amount can itself be drawn: limits of 1 and 3 are
        // meant to give 1, 2 or 3.
        const int amount = random.Range(low, high + 1);
        if (amount <= 0) {
            return;
        }
        profile->GetWallet(currency).Add(amount, EconomyTracking::Context::Courier);
        TriggerBurst(trigger);
        if (text) {
            text->SetText("+ " + NumberFormatter::CurrencyToString(amount, 0, true, false));
        }
    };
    payInts(row->PremiumCurrencyMin(), row->PremiumCurrencyMax(), Currency::PremiumCurrency, "Gems",
            m_premiumCurrencyText);
    payInts(row->PrestigeCurrencyMin(), row->PrestigeCurrencyMax(), Currency::PreTranscendCurrency, "Chi",
            m_prestigeCurrencyText);
    payInts(row->RaidKeysCurrencyMin(), row->RaidKeysCurrencyMax(), Currency::RaidKeyCurrency, "Gems",
            m_raidKeyCurrencyText);
    m_boxState = BoxState::Bursting;
    // Has to follow the payouts, because it measures the text rectangles and these should already
    // hold the new amounts.
    KeepAmountsReadable(true);
}

void CourierPresent::ShowBoxSprites(bool show) const {
    for (const auto& sprite : m_courierBoxSprites) {
        if (sprite) {
            sprite->SetEnabled(show);
        }
    }
}

void CourierPresent::HidePresent() {
    BasePresent::HidePresent();
    ShowBoxSprites(false);
    if (m_burstAnimation) {
        for (engine::Renderer* renderer :
             m_burstAnimation->GetNode().GetComponentsInChildren<engine::Renderer>(engine::Search::All)) {
            renderer->SetEnabled(false);
        }
    }
    if (m_boxSoundController) {
        m_boxSoundController->Mute();
    }
}

void CourierPresent::ShowPresent() {
    BasePresent::ShowPresent();
    // Once the reward has been given, the box sprites stay off when the courier is shown again.
    ShowBoxSprites(!m_rewardGiven);
    if (m_burstAnimation) {
        for (engine::Renderer* renderer :
             m_burstAnimation->GetNode().GetComponentsInChildren<engine::Renderer>(engine::Search::All)) {
            renderer->SetEnabled(true);
        }
    }
    if (m_boxSoundController) {
        m_boxSoundController->UnMute();
    }
}

// Keeps the amounts unmirrored and inside the screen. Each text is flipped on its own node, while
// the sideways slide is applied to the node's parent, so the two corrections do not disturb each
// other. With `fresh` set, the parent's slide from an earlier burst is cleared before measuring;
// later calls build on the current one.
void CourierPresent::KeepAmountsReadable(bool fresh) const {
    const auto cameras = Cameras::Instance();
    const engine::Camera* camera = cameras ? cameras->EnvironmentCamera() : nullptr;
    for (const auto* text :
         {&m_softCurrencyText, &m_premiumCurrencyText, &m_prestigeCurrencyText, &m_raidKeyCurrencyText}) {
        if (!*text) {
            continue;
        }
        // The burst takes the courier's facing, and keeps it when the parcel is left on the floor; its words must not.
        engine::Node& node = (*text)->GetNode();
        engine::Node* holder = node.Parent();
        if (holder) {
            const engine::Transform& world = holder->World();
            // A negative determinant of the two axes means the parent is mirrored in the world.
            // Axes (-1, 0) and (0, 1) give -1, so the text gets a negative x scale and the two
            // flips cancel out.
            const bool mirrored = world.xAxis.x * world.yAxis.y - world.xAxis.y * world.yAxis.x < 0;
            engine::Vec2 scale = node.LocalScale();
            scale.x = mirrored ? -std::abs(scale.x) : std::abs(scale.x);
            node.SetLocalScale(scale);
        }
        // A parcel that lands near the wall would push its amount off the side of the screen: slide the amount in.
        auto* rect = node.GetComponent<engine::RectTransform>();
        // The slide is worked out in world units but stored in the holder's local position, so the
        // holder's own parent is needed to convert it.
        if (!holder || !holder->Parent()) {
            continue;
        }
        if (fresh) {
            // The last parcel of this courier may have landed elsewhere.
            holder->SetLocalPosition({0, holder->LocalPosition().y, holder->LocalPosition().z});
        }
        if (!camera || !rect) {
            continue;
        }
        const engine::Rect bounds = rect->WorldBounds();
        const float depth = node.Position().z;
        const float left = camera->WorldToViewport({bounds.min.x, bounds.Centre().y, depth}).x;
        const float right = camera->WorldToViewport({bounds.max.x, bounds.Centre().y, depth}).x;
        // The share of the screen's width that one world unit covers. The lower limit of 1 on the
        // width prevents a division by zero for an empty text.
        const float perUnit = (right - left) / std::max(bounds.Size().x, 1.0f);
        if (perUnit <= 0) {
            continue;
        }
        float shift = 0;
        // Example for the right side: a text 22 units wide from 0.85 to 1.07 covers 0.01 per unit,
        // and its right edge should be at 0.97, so the shift is -0.10 / 0.01 = -10 units. A text
        // too wide for both margins is aligned to the left one, since that is tested first.
        if (left < SCREEN_MARGIN) {
            shift = (SCREEN_MARGIN - left) / perUnit;
        } else if (right > 1 - SCREEN_MARGIN) {
            shift = (1 - SCREEN_MARGIN - right) / perUnit;
        }
        if (shift != 0) {
            const engine::Transform& outer = holder->Parent()->World();
            engine::Vec3 position = holder->LocalPosition();
            // Dividing by the outer x axis turns world units into local ones, sign included: under
            // a mirrored parent with axis -1, a shift of -10 becomes a local move of +10.
            position.x += outer.xAxis.x != 0 ? shift / outer.xAxis.x : 0;
            holder->SetLocalPosition(position);
        }
    }
}

void CourierPresent::FlipSprite() {
    BasePresent::FlipSprite();
    if (m_burstAnimation) {
        // The burst gets the same signed scale as the courier, so it faces the same way.
        // KeepAmountsReadable then undoes the mirroring for the texts alone.
        m_burstAnimation->GetNode().SetLocalScale(GetNode().LocalScale());
    }
}

void CourierPresent::PlayWingFlap() {
    if (m_soundController) {
        m_soundController->PlaySound(SFXAudioKey::Presents_Courier_IdleFlap);
    }
}

void CourierPresent::BoxDropAnimFinished() {
    ShowBoxSprites(false);
}

// The two kinds.

void BasicCourierPresent::PresentTapped() {
    CourierPresent::PresentTapped();
    const auto rewards = ManagerCollection::Get<RewardManager>();
    const auto row = rewards && m_definition ? rewards->FindReward(m_definition->RewardID()) : nullptr;
    if (!row || !m_boxSoundController) {
        return;
    }
    // The fall has one sound, picked by the reward's minimums with soft currency first. A reward
    // with both plays the soft sound, and one with neither minimum plays none.
    if (row->SoftCurrencyMinutesMin() > 0) {
        m_boxSoundController->PlaySound(SFXAudioKey::Presents_Courier_ChestFall_Soft);
    } else if (row->PremiumCurrencyMin() >= 1) {
        m_boxSoundController->PlaySound(SFXAudioKey::Presents_Courier_ChestFall_Premium);
    }
}

void IVIPresent::Describe(engine::Type<IVIPresent>& type) {
    type.Base<CourierPresent>().Field("showIVIPopupDelay", &IVIPresent::m_showIVIPopupDelay);
}

void IVIPresent::PresentTapped() {
    CourierPresent::PresentTapped();
    if (m_boxSoundController) {
        m_boxSoundController->PlaySound(SFXAudioKey::Presents_Courier_ChestFall_IVI);
    }
}

void IVIPresent::GiveReward() {
    CTAAnalyticGenerator::SendCourierEvent(CTAAnalyticGenerator::CountType::Conversion);
    StartRoutine(ShowIVIPopup());
    // Calls the base version and bypasses CourierPresent::GiveReward, so no currency is paid here.
    // The steps that the box needs from that method, clearing the flag, entering Bursting and
    // firing a trigger, are therefore repeated below.
    BasePresent::GiveReward();
    m_boxDropGiveReward = false;
    m_boxState = BoxState::Bursting;
    TriggerBurst("IVI");
}

engine::Routine IVIPresent::ShowIVIPopup() {
    // The delay runs beside the burst animation, and the manager is looked up only after it, so
    // the popup step is skipped if there is none by then.
    co_await engine::Seconds(m_showIVIPopupDelay);
    if (const auto presents = ManagerCollection::Get<PresentManager>()) {
        presents->IVICourierTapped();
    }
}

void CourierPresentBoxEvent::Describe(engine::Type<CourierPresentBoxEvent>& type) {
    type.Field("courierPresent", &CourierPresentBoxEvent::m_courierPresent)
        .Action("BoxBroke", &CourierPresentBoxEvent::BoxBroke);
}

void CourierPresentBoxEvent::BoxBroke() {
    // Only a box that is falling breaks; a second hook of the same fall finds it bursting.
    if (m_courierPresent && m_courierPresent->CurrentBoxState() == CourierPresent::BoxState::Dropping) {
        // Pays immediately, without waiting for the next update, and moves the box on to Bursting,
        // which is what makes the state check above reject a repeat.
        m_courierPresent->GiveReward();
    }
}

} // namespace vusk::game
