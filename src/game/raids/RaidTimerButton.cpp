/*
 * Keeps the audit button in step with the schedule by listening to the managers and polling the
 * countdown each frame. Events set two flags, the wish to be shown and whether the countdown runs,
 * then call Refresh for visibility and, in most cases, RefreshVisuals for wave and colours.
 * UpdateCountdown turns the seconds left into m_ready and m_shownCost, and a tap acts on those two
 * values. Text and looks are rewritten only when the cached value changes. Initialise must run
 * before the countdown moves, and Shutdown undoes its subscriptions.
 */
#include "game/raids/RaidTimerButton.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/analytics/EconomyTracking.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/tuning/MiscValuesManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/profile/Profile.h"
#include "game/raids/RaidManager.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {

void RaidTimerButton::Describe(engine::Type<RaidTimerButton>& type) {
    using B = RaidTimerButton;
    type.Field("container", &B::m_container)
        .Field("timerText", &B::m_timerText)
        .Field("costText", &B::m_costText)
        .Field("waveText", &B::m_waveText)
        .Field("costContainer", &B::m_costContainer)
        .Field("freeLabel", &B::m_freeLabel)
        .Field("primary", &B::m_primary)
        .Field("secondary", &B::m_secondary)
        .Field("tertiary", &B::m_tertiary)
        .Field("linework", &B::m_linework)
        .Field("crown", &B::m_crown)
        .Field("tapArea", &B::m_tapArea);
}

// Each manager is optional: if one is absent, its events are not followed and the rest still
// works. A subscription added here needs its counterpart in Shutdown.
void RaidTimerButton::Initialise() {
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.Add(this, &RaidTimerButton::OnPrestige);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Add(this, &RaidTimerButton::OnRaidStarted);
        raids->OnRewardsClaimed.Add(this, &RaidTimerButton::OnRewardsClaimed);
        raids->OnRaidStatusUpdated.Add(this, &RaidTimerButton::OnRaidStatusUpdated);
    }
    if (const auto audits = ManagerCollection::Get<AuditManager>()) {
        audits->OnRaidTimerStarted.Add(this, &RaidTimerButton::OnRaidTimerStarted);
    }
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.Add(this, &RaidTimerButton::OnOnEnvironmentChanged);
    }
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->OnGameAreaUpdated.Add(this, &RaidTimerButton::OnAreaUpdated);
    }
    if (const auto values = ManagerCollection::Get<MiscValuesManager>()) {
        // Without these values the price stays 0, and UpdateCountdown then shows the free label
        // whenever the store is open.
        m_pricePerSecond = values->GetTimerValues().AIRaidSkipCostPerSecond();
    }
    // The sign hangs in the dungeon, so it is seen, and found on screen, through the dungeon's camera.
    if (auto* canvas = GetComponent<engine::Canvas>(); canvas && Cameras::Instance()) {
        canvas->SetWorldCamera(Cameras::Instance()->EnvironmentCamera());
    }
    // OnUpdate does nothing until this is set, so the price and the camera are in place before the
    // first countdown step.
    m_loaded = true;
    m_shouldShow = IsShownLocationNext();
    Refresh();
    RefreshVisuals();
}

// The events hold this button as their listener, so it must be taken off them before it goes away.
// The managers are looked up afresh, and one that is already gone is skipped.
void RaidTimerButton::Shutdown() {
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.RemoveAll(this);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.RemoveAll(this);
        raids->OnRewardsClaimed.RemoveAll(this);
        raids->OnRaidStatusUpdated.RemoveAll(this);
    }
    if (const auto audits = ManagerCollection::Get<AuditManager>()) {
        audits->OnRaidTimerStarted.RemoveAll(this);
    }
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.RemoveAll(this);
    }
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->OnGameAreaUpdated.RemoveAll(this);
    }
    m_loaded = false;
}

// Without an audit manager the answer is false, which keeps the button hidden and deaf to taps.
bool RaidTimerButton::IsShownLocationNext() const {
    const auto audits = ManagerCollection::Get<AuditManager>();
    return audits && EnvironmentManager::CurrentEnvironmentIndex() == audits->NextRaidLocationIndex();
}

bool RaidTimerButton::IsStoreOpen() const {
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    return areas && areas->GetArea(GameAreas::IAPStore).IsAvailable();
}

void RaidTimerButton::OnRaidTimerStarted() {
    m_showCountdown = true;
    m_shouldShow = IsShownLocationNext();
    Refresh();
    RefreshVisuals();
}

void RaidTimerButton::OnOnEnvironmentChanged() {
    m_shouldShow = IsShownLocationNext();
    Refresh();
    RefreshVisuals();
}

// The wish to be shown is set although a raid begins: Refresh still hides the button while the
// current raid is in any state but Inactive.
void RaidTimerButton::OnRaidStarted(Raid& /*raid*/) {
    m_showCountdown = false;
    m_shouldShow = true;
    Refresh();
    RefreshVisuals();
}

// Only the polling stops here; visibility and looks stay as they were.
void RaidTimerButton::OnRaidStatusUpdated(Raid& /*raid*/) {
    m_showCountdown = false;
}

void RaidTimerButton::OnRewardsClaimed() {
    m_shouldShow = true;
    m_showCountdown = true;
    Refresh();
    RefreshVisuals();
}

void RaidTimerButton::OnPrestige() {
    m_showCountdown = true;
    m_shouldShow = true;
    Refresh();
    RefreshVisuals();
}

void RaidTimerButton::OnAreaUpdated(const IGameAreaState& areaState) {
    if (areaState.GameArea() == GameAreas::IAPStore && areaState.IsAvailable()) {
        // While the store was closed both price labels were hidden. Forgetting the shown cost
        // makes the next countdown step set them again; otherwise an unchanged cost would return
        // early and leave them hidden.
        m_shownCost = -1;
    } else if (areaState.GameArea() == GameAreas::PvPRaids) {
        Refresh();
    }
}

void RaidTimerButton::Show(bool show) {
    m_shouldShow = show;
    Refresh();
    RefreshVisuals();
}

// m_shouldShow is only a wish. The audits' area must also be open, enough rooms unlocked, no raid
// under way, the shown location next in line and the PvP defence not being arranged. A missing
// area or audit manager hides the button, while a missing raid or character manager does not.
void RaidTimerButton::Refresh() {
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    const auto raids = ManagerCollection::Get<RaidManager>();
    const auto audits = ManagerCollection::Get<AuditManager>();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const Raid* current = raids ? raids->GetCurrentRaid() : nullptr;
    const bool visible = m_shouldShow && areas && areas->GetArea(GameAreas::PvERaids).IsAvailable() &&
                         (!current || current->CurrentState() == Raid::State::Inactive) && audits &&
                         audits->AreEnoughRoomsUnlockedForAuditsAnywhere() && IsShownLocationNext() &&
                         !(characters && characters->InPvPDefenseSetup());
    if (m_container) {
        m_container->SetActive(visible);
    }
}

void RaidTimerButton::OnUpdate() {
    if (m_loaded && m_showCountdown) {
        UpdateCountdown();
    }
}

void RaidTimerButton::UpdateCountdown() {
    const auto audits = ManagerCollection::Get<AuditManager>();
    if (!audits) {
        return;
    }
    const double t = audits->SecondsRemainingBeforeNextAudit();
    // Exactly 0 still counts as waiting; only a negative time makes the button ready.
    if (t >= 0) {
        // The text changes once per whole second: 59.9 and 59.2 both floor to 59, so the second is
        // not written again.
        if (const auto seconds = static_cast<int>(std::floor(t)); seconds != m_shownSeconds) {
            m_shownSeconds = seconds;
            if (m_timerText) {
                m_timerText->SetText(TimeFormatter::TimeToString(t, 0));
            }
        }
        m_ready = false;
    } else {
        m_ready = true;
    }
    // With the store closed there is no price to show. m_ready has been set by now, so a finished
    // countdown can still be tapped.
    if (!IsStoreOpen()) {
        if (m_costContainer) {
            m_costContainer->SetActive(false);
        }
        if (m_freeLabel) {
            m_freeLabel->SetActive(false);
        }
        return;
    }
    // Rounded down in the player's favour: at 0.25 gems a second, 90 seconds cost 22, and 3.9
    // seconds cost 0 and show the free label before the countdown ends. The maximum keeps an
    // overdue audit from getting a negative price.
    const auto cost = static_cast<int>(std::floor(static_cast<float>(std::max(0.0, t)) * m_pricePerSecond));
    if (cost == m_shownCost) {
        return;
    }
    m_shownCost = cost;
    if (m_costContainer) {
        m_costContainer->SetActive(cost > 0);
    }
    if (m_freeLabel) {
        m_freeLabel->SetActive(cost == 0);
    }
    if (cost > 0 && m_costText) {
        m_costText->SetText(NumberFormatter::CurrencyToString(cost, 0, true, false));
    }
}

// Leaves at the first sign that nothing changed: the same audit, then the same raid and wave, then
// the same raid with a new wave, which needs only its number rewritten.
void RaidTimerButton::RefreshVisuals() {
    const auto audits = ManagerCollection::Get<AuditManager>();
    if (!audits || audits->IsNextAudit(m_cachedNextAudit)) {
        return;
    }
    const AuditManager::NextAuditInfo next = audits->NextAuditDefinition(audits->NextRaidLocationIndex());
    // Leaving before the cache is written lets a later call try again.
    if (!next.IsValid()) {
        return;
    }
    // A looping raid comes again under the same identifier; its wave number still moves on.
    const bool sameLook = m_cachedNextAudit.IsValid() && m_cachedNextAudit.Definition->ID() == next.Definition->ID();
    const bool sameWave = sameLook && m_cachedNextAudit.RaidIndex == next.RaidIndex;
    if (sameWave) {
        return;
    }
    m_cachedNextAudit = next;
    if (m_waveText) {
        // The index counts from 0, the sign from 1: index 4 reads as 5.
        m_waveText->SetText(std::to_string(next.RaidIndex + 1));
    }
    if (sameLook) {
        return;
    }
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto& raiders = next.Definition->RaiderDefinitions();
    const auto* table = characters ? characters->Tables()->characters.get() : nullptr;
    // Only the first hero decides the colours. With no hero, table or matching row, the button
    // keeps the colours it has.
    const auto first = table && !raiders.empty() ? table->GetDefinitionByStringId(raiders.front().Id) : nullptr;
    const auto* timers = audits->TimerDatabase();
    const auto row = first && timers ? timers->GetDefinitionByRarity(first->Rarity()) : nullptr;
    if (!row) {
        return;
    }
    // Pointers to the members, so that the loop can skip an image that is not assigned.
    const std::pair<engine::Ref<engine::Image>*, engine::Color> paints[] = {
        {&m_primary, row->PrimaryColour()},
        {&m_secondary, row->SecondaryColour()},
        {&m_tertiary, row->TertiaryColour()},
        {&m_linework, row->Linework()},
    };
    for (const auto& [image, colour] : paints) {
        if (*image) {
            (*image)->SetColor(colour);
        }
    }
    // Unlike the colours, the crown looks at every hero of the raid, so a prince in last place
    // still shows it.
    bool prince = false;
    for (const auto& raider : raiders) {
        prince = prince || IsPrince(raider.Id);
    }
    if (m_crown) {
        m_crown->GetNode().SetActive(prince);
        if (row->CrownSprite()) {
            m_crown->SetSprite(row->CrownSprite());
        }
    }
}

// A hit returns true whatever comes of it, even if the gems fall short or the audit is refused. A
// miss or a hidden button returns false.
bool RaidTimerButton::TryTappingRaidTimer(engine::Vec2 screenPosition) {
    if (!m_tapArea || !m_container || !m_container->IsActive() || !IsShownLocationNext()) {
        return false;
    }
    engine::Vec3 point = GetNode().Position();
    if (const auto cameras = Cameras::Instance(); cameras && cameras->EnvironmentCamera()) {
        // The bounds are compared in world space, so the tap is converted through the same camera
        // the canvas was given.
        point = cameras->EnvironmentCamera()->ScreenToWorld(screenPosition, point.z);
    }
    if (!m_tapArea->GetBounds().Contains(point.XY())) {
        return false;
    }
    OnRaidTimerTapped();
    return true;
}

void RaidTimerButton::OnRaidTimerTapped() {
    const auto audits = ManagerCollection::Get<AuditManager>();
    if (!audits) {
        return;
    }
    // After the countdown neither the store nor the wallet is asked.
    if (m_ready) {
        if (m_tapArea) {
            m_tapArea->SetEnabled(false);
        }
        audits->StartAudit();
        return;
    }
    if (!IsStoreOpen()) {
        return;
    }
    const auto profile = Profile::Instance();
    if (!profile) {
        return;
    }
    Wallet& gems = profile->GetWallet(Currency::PremiumCurrency);
    // The price tested and spent is the one last shown, not one worked out anew at the tap.
    if (!gems.CanAfford(m_shownCost)) {
        if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
            scenes->ShowPopup(PopupType::NotEnoughGems);
        }
        return;
    }
    // The price is paid only for an audit that has begun: the schedule may still refuse, and then nothing is spent.
    if (audits->StartAudit()) {
        gems.Spend(m_shownCost, EconomyTracking::Context::Start_Raid);
    }
}

} // namespace vusk::game
