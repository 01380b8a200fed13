/*
 * Shows the points of a raid as a running total, with a short-lived number that rises and fades
 * for each change. While enabled, it listens to the raid manager: point changes refresh the total
 * and launch a number, and two further events switch the frenzy look on and off. OnUpdate ages the
 * numbers and returns finished ones to a pool by deactivating them. Being inactive is what marks a
 * pooled node as free, so the visible list and the active state must change together.
 */
#include "game/events/views/PVEPointsTicker.h"

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/scene/Instantiate.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {

namespace {

// The manager is looked up at each call and not stored; it is null when there is no online
// service.
PVEEventRaidManager* Events() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online ? online->GetEventRaidManager() : nullptr;
}

/// The points of the run under way, those of its earlier assaults included, as the counter shows them.
std::string RunPoints(const PVEEventRaidManager* events) {
    return NumberFormatter::CurrencyToString(std::max(0, events ? events->GetAssaultPoints() : 0), 0);
}

} // namespace

void PVEPointsTicker::Describe(engine::Type<PVEPointsTicker>& type) {
    type.Field("pointsDisplay", &PVEPointsTicker::m_pointsDisplay)
        .Field("pointsTemplate", &PVEPointsTicker::m_pointsTemplate)
        .Field("frenzyPointsTemplate", &PVEPointsTicker::m_frenzyPointsTemplate)
        .Field("spawnPoint", &PVEPointsTicker::m_spawnPoint)
        .Field("animator", &PVEPointsTicker::m_animator)
        .Field("tickLimit", &PVEPointsTicker::m_tickLimit)
        .Field("normalPointsColor", &PVEPointsTicker::m_normalPointsColor)
        .Field("frenzyPointsColor", &PVEPointsTicker::m_frenzyPointsColor);
}

void PVEPointsTicker::OnEnable() {
    if (PVEEventRaidManager* events = Events()) {
        events->PVEPointsChanged.Add(this, &PVEPointsTicker::OnPointsChanged);
        // Staggered starts the frenzy look and EnteredRage ends it.
        events->Staggered.Add(this, &PVEPointsTicker::OnFrenzyStart);
        events->EnteredRage.Add(this, &PVEPointsTicker::OnFrenzyEnd);
    }
    // This runs even without a manager, so the counter then starts at zero points in its calm
    // look.
    Initialise();
}

void PVEPointsTicker::OnDisable() {
    if (PVEEventRaidManager* events = Events()) {
        events->PVEPointsChanged.RemoveAll(this);
        events->Staggered.RemoveAll(this);
        events->EnteredRage.RemoveAll(this);
    }
}

void PVEPointsTicker::Initialise() {
    // Numbers left from an earlier use are deactivated before the list is cleared; otherwise they
    // would stay active with nothing to age them and could not be reused.
    for (Tick& tick : m_visibleTicks) {
        if (tick.node) {
            tick.node->SetActive(false);
        }
    }
    m_visibleTicks.clear();
    if (!m_animator) {
        m_animator = GetComponentInParent<engine::Animator>(engine::Search::All);
    }
    if (m_animator) {
        // A rage of an earlier assault that was never answered must not start this one raging.
        m_animator->ResetTrigger(FRENZY_TRIGGER);
        m_animator->ResetTrigger(FRENZY_END_TRIGGER);
    }
    m_isFrenzy = false;
    ShowColour();
    const PVEEventRaidManager* events = Events();
    if (m_pointsDisplay) {
        m_pointsDisplay->SetText(RunPoints(events));
    }
}

void PVEPointsTicker::OnPointsChanged(int delta) {
    const PVEEventRaidManager* events = Events();
    if (m_pointsDisplay) {
        // The total is read from the manager, not built up from the deltas, so it cannot drift
        // away from it. The delta only feeds the rising number.
        m_pointsDisplay->SetText(RunPoints(events));
    }
    ShowTick(delta, false);
}

void PVEPointsTicker::ShowTick(int amount, bool isFrenzy) {
    if (!m_pointsTemplate || !m_spawnPoint) {
        return;
    }
    // The caller can ask for the frenzy look, and a running frenzy selects it too if its template
    // is set. If the chosen template is missing, the normal one is used.
    engine::Node* look =
        isFrenzy || (m_isFrenzy && m_frenzyPointsTemplate) ? m_frenzyPointsTemplate.Get() : m_pointsTemplate.Get();
    if (!look) {
        look = m_pointsTemplate.Get();
    }
    // The ticks come from a pool kept under the spawn point; a used one goes back to it when it fades.
    engine::Node* node = nullptr;
    for (auto& pooled : m_pool) {
        // The name ties a pooled node to its template: copies of "Points" are called "PointsTick",
        // so a normal number never turns up in the frenzy look or the reverse.
        if (pooled && !pooled->IsActiveSelf() && pooled->Name() == look->Name() + "Tick") {
            node = pooled.Get();
            break;
        }
    }
    if (!node) {
        node = &engine::Instantiate(*look, m_spawnPoint.Get());
        node->SetName(look->Name() + "Tick");
        m_pool.emplace_back(node);
    }
    node->SetLocalPosition({});
    node->SetActive(true);
    if (auto* text = node->GetComponent<Vorlan::SmartText>()) {
        text->SetText("+" + std::to_string(amount));
    }
    m_visibleTicks.push_back({node, 0});
    // The oldest numbers give way first: with a limit of 3, a fourth one ends the first at once,
    // before its fade is over.
    while (static_cast<int>(m_visibleTicks.size()) > m_tickLimit) {
        DamageNumberFinished(m_visibleTicks.front());
    }
}

void PVEPointsTicker::DamageNumberFinished(Tick& tick) {
    if (tick.node) {
        tick.node->SetActive(false);
    }
    // The node is copied out before erasing, because tick refers to an element of the very list
    // that is changed here and must not be read afterwards.
    const engine::Node* finished = tick.node.Get();
    std::erase_if(m_visibleTicks, [finished](const Tick& visible) { return visible.node.Get() == finished; });
}

void PVEPointsTicker::OnUpdate() {
    // Unscaled time keeps the numbers moving and fading at their usual speed when the game's time
    // is slowed or stopped.
    const float step = engine::Time::UnscaledDelta();
    for (std::size_t i = 0; i < m_visibleTicks.size();) {
        Tick& tick = m_visibleTicks[i];
        tick.age += step;
        if (!tick.node || tick.age >= TICK_SECONDS) {
            DamageNumberFinished(tick);
            // The index stays put because the erased entry's place is now taken by the next one;
            // stepping on would skip it.
            continue;
        }
        const float share = tick.age / TICK_SECONDS;
        tick.node->SetLocalPosition({0, TICK_RISE * share, 0});
        if (auto* group = tick.node->GetComponent<engine::CanvasGroup>()) {
            // The rise is even, but the fade starts slowly: halfway through its life a number has
            // made half its rise and still has an alpha of 1 - 0.25 = 0.75.
            group->SetAlpha(1 - share * share);
        }
        ++i;
    }
}

void PVEPointsTicker::OnFrenzyStart() {
    // The flag is set before ShowColour, which reads it to choose the colour; ShowTick reads it as
    // well for numbers launched from now on.
    m_isFrenzy = true;
    ShowColour();
    FireTrigger(FRENZY_TRIGGER, FRENZY_END_TRIGGER);
}

void PVEPointsTicker::OnFrenzyEnd() {
    m_isFrenzy = false;
    ShowColour();
    FireTrigger(FRENZY_END_TRIGGER, FRENZY_TRIGGER);
}

void PVEPointsTicker::FireTrigger(const char* trigger, const char* overruled) {
    // A hidden counter (an attack on a player) keeps no trigger for later. The latest of the pair wins: a start and an
    // end within one frame leave the counter calm, and an end that came while it was calm cannot cut the next rage
    // short.
    if (m_animator && m_animator->IsInitialised()) {
        m_animator->ResetTrigger(overruled);
        m_animator->SetTrigger(trigger);
    }
}

void PVEPointsTicker::ShowColour() {
    if (m_pointsDisplay) {
        m_pointsDisplay->SetColor(m_isFrenzy ? m_frenzyPointsColor : m_normalPointsColor);
    }
}

} // namespace vusk::game
