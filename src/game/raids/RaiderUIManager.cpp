/*
 * Lends pooled displays to the fighters and traps of a raid and keeps the raiders' displays placed
 * and sorted over their heroes. A raid view calls `AttachUI`, which spawns a display, gives it its
 * bar on first use and then calls `SetTarget`; `DetachUI` hands it back to the same pool.
 * `SetTarget` resets what is drawn and places the display once. After that only raiders' displays,
 * held in `m_tracked`, are moved again by `TrackAll`. `Initialise` must have made the pools first,
 * or `AttachUI` returns null.
 */
#include "game/raids/RaiderUIManager.h"

#include "engine/animation/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Instantiate.h"
#include "game/collectables/characters/Character.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/construction/RoomCollection.h"
#include "game/dungeon/defenderstatus/RoomUIDefenderStatus.h"
#include "game/dungeon/floors/IFloor.h"
#include "game/dungeon/hitareas/HitArea.h"
#include "game/dungeon/views/RoomUI.h"
#include "game/dungeon/views/RoomUIPurchasedState.h"
#include "game/raids/RaidAttacker.h"
#include "game/raids/RaidDefender.h"
#include "game/raids/RaidTrap.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string>
#include <typeinfo>
#include <utility>

namespace vusk::game {

namespace {

/// Hangs a display among the room displays of the floor that its fighter is on, once each time the floor changes; a
/// floor without such a place leaves the display where it was.
void MoveToFloor(engine::Node& display, IFloor* floor, IFloor*& current) {
    // The floor last seen is remembered even when it has no container, so a failed move is not
    // tried again until the floor changes.
    if (floor == current) {
        return;
    }
    if (engine::Node* container = floor ? floor->RoomUIContainer() : nullptr) {
        display.SetParentKeepingPosition(container);
    }
    current = floor;
}

} // namespace

void RaiderHealthUI::Describe(engine::Type<RaiderHealthUI>& type) {
    type.Field("green", &RaiderHealthUI::m_green)
        .Field("greenContainer", &RaiderHealthUI::m_greenContainer)
        .Field("red", &RaiderHealthUI::m_red)
        .Field("redContainer", &RaiderHealthUI::m_redContainer)
        .Field("valueText", &RaiderHealthUI::m_valueText);
}

// Both bars are filled whichever one shows, so crossing the limit never reveals an old value.
// Exactly 0.25 still shows green; 0.2 shows red.
void RaiderHealthUI::SetValue(float ratio) {
    for (engine::Image* bar : {m_green.Get(), m_red.Get()}) {
        if (bar) {
            bar->SetFillAmount(ratio);
        }
    }
    if (m_greenContainer) {
        m_greenContainer->SetActive(ratio >= LOW_HEALTH);
    }
    if (m_redContainer) {
        m_redContainer->SetActive(ratio < LOW_HEALTH);
    }
    if (m_valueText) {
        // The shortest figures that read back as the same number: 0.25, 1, 0.33333334.
        std::array<char, 32> figures{};
        // `to_chars` writes no terminating zero, so the string is cut at the end pointer it
        // returns.
        const auto written = std::to_chars(figures.data(), figures.data() + figures.size(), ratio);
        m_valueText->SetText(std::string(figures.data(), written.ptr));
    }
}

void RaiderUI::Describe(engine::Type<RaiderUI>& type) {
    type.Field("verticalOffset", &RaiderUI::m_verticalOffset);
}

// A pooled display keeps its bar between loans, so the bar is made only when there is none yet.
void RaiderUI::Initialise(const RaiderHealthUI& healthTemplate) {
    if (!m_health) {
        m_health = &engine::Instantiate(healthTemplate, &GetNode());
    }
    m_initialised = true;
}

void RaiderUI::SetTarget(RaidCharacter* view) {
    // Forgetting the floor makes `TrackTarget` hang the display anew, since its parent may have
    // changed while it lay in the pool.
    m_floor = nullptr;
    m_target = view;
    ResetElements();
    TrackTarget();
}

void RaiderUI::ResetElements() {
    if (m_health) {
        m_health->Reset();
    }
}

void RaiderUI::TrackTarget() {
    RaidCharacter* view = m_target.Get();
    if (!view) {
        return;
    }
    const Character* character = view->CharacterUnit();
    // Without a character the floor counts as null, so the display keeps its parent but still
    // follows the view below.
    MoveToFloor(GetNode(), character ? EnvironmentManager::GetFloor(character->RoomIndex()) : nullptr, m_floor);
    const engine::Vec3 point = view->GetNode().Position();
    GetNode().SetPosition({point.x, point.y + m_verticalOffset, point.z});
}

void TrapHealthUI::Describe(engine::Type<TrapHealthUI>& type) {
    type.Field("normalContainer", &TrapHealthUI::m_normalContainer)
        .Field("bar", &TrapHealthUI::m_bar)
        .Field("normalText", &TrapHealthUI::m_normalText)
        .Field("animator", &TrapHealthUI::m_animator)
        .Field("disabledContainer", &TrapHealthUI::m_disabledContainer)
        .Field("disabledText", &TrapHealthUI::m_disabledText)
        .Action("Press", &TrapHealthUI::Press);
}

void TrapHealthUI::SetCharges(int current, int max) {
    // The maximum is stored before the early return, because `SetRechargeCooldown` and `Redraw`
    // compare against it even when the count has not changed.
    m_maxCharges = max;
    if (current == m_charges) {
        return;
    }
    m_charges = current;
    // The count bounces only where it can be seen. `m_charges` starts at -1, so the first real
    // count, even 0, passes the check above and is drawn.
    if (m_state == State::Normal && m_animator) {
        m_animator->SetTrigger(engine::AnimatorId("Bounce"));
    }
    Redraw();
}

void TrapHealthUI::SetRechargeCooldown(float value) {
    if (value == m_recharge) {
        return;
    }
    m_recharge = value;
    // Refill plays only on a change to 1 or more while a charge is missing: with 1 of 2 charges,
    // going from 0.9 to 1 fires it, and a second 1 returns early above.
    if (value >= 1.0f && m_charges < m_maxCharges && m_animator) {
        m_animator->SetTrigger(engine::AnimatorId("Refill"));
    }
    Redraw();
}

void TrapHealthUI::SetState(State state) {
    m_state = state;
    Redraw();
}

// Draws everything from the stored state, count and recharge, so the setters may be called in any
// order. Hidden switches off both containers.
void TrapHealthUI::Redraw() {
    // A greyed or hidden count takes no taps: the room keeps its refill away while heroes are in it, and a tap that
    // could not open it would only change what shows once they have gone.
    if (auto* area = GetComponent<HitArea>()) {
        area->SetEnabled(m_state == State::Normal);
    }
    if (m_normalContainer) {
        m_normalContainer->SetActive(m_state == State::Normal);
    }
    if (m_disabledContainer) {
        m_disabledContainer->SetActive(m_state == State::Disabled);
    }
    if (m_state == State::Normal && m_bar) {
        // With 1 of 3 charges and a recharge of 0.4 the bar fills to 0.4; with 3 of 3 it is empty,
        // whatever the recharge holds.
        m_bar->SetFillAmount(m_charges < m_maxCharges ? m_recharge : 0.0f);
    }
    const std::string count = std::to_string(m_charges);
    // Both texts get the count, so a switch between normal and greyed shows the right figure at
    // once.
    for (Vorlan::SmartText* text : {m_normalText.Get(), m_disabledText.Get()}) {
        if (text) {
            text->SetText(count);
        }
    }
}

void TrapUI::Describe(engine::Type<TrapUI>& /*type*/) {}

void TrapUI::Initialise(const TrapHealthUI& healthTemplate) {
    if (!m_health) {
        m_health = &engine::Instantiate(healthTemplate, &GetNode());
        // Subscribing inside the guard keeps it to one handler per display; a second would toggle
        // the panel twice for one tap, leaving it as it was.
        m_health->OnPressed.Add(this, &TrapUI::OnHealthPressed);
    }
    m_initialised = true;
}

void TrapUI::SetTarget(RaidTrap* view) {
    // The display hangs in the dungeon, so it is seen, and tapped, through the dungeon's camera.
    if (auto* canvas = GetComponent<engine::Canvas>(); canvas && Cameras::Instance()) {
        canvas->SetWorldCamera(Cameras::Instance()->EnvironmentCamera());
    }
    m_floor = nullptr;
    m_target = view;
    ResetElements();
    TrackTarget();
}

void TrapUI::ResetElements() {
    if (m_health) {
        // The charges go first: at 1 of 1 nothing is missing, so the recharge of 1 that follows
        // does not set off the refill animation.
        m_health->SetCharges(1, 1);
        m_health->SetRechargeCooldown(1);
    }
}

void TrapUI::TrackTarget() {
    RaidTrap* view = m_target.Get();
    const Trap* trap = view ? view->Trap() : nullptr;
    if (!trap) {
        return;
    }
    // The parent must be settled before the local position is changed below, as that position is
    // relative to it.
    MoveToFloor(GetNode(), EnvironmentManager::GetFloor(trap->RoomIndex()), m_floor);
    const RoomCollection* rooms = EnvironmentManager::Rooms();
    const int room = trap->RoomIndex();
    // The index is checked before the lookup: with 4 rooms, 0 to 3 give a room, while -1 or 4 give
    // null and a tap then does nothing.
    m_room = rooms && room >= 0 && room < rooms->Count() ? rooms->GetRoom(room) : nullptr;
    GetNode().SetPosition(view->GetNode().Position());
    const engine::Vec3 local = GetNode().LocalPosition();
    // Zeroing the local depth lays the display in its parent's plane, whatever the depth of the
    // trap's view.
    GetNode().SetLocalPosition({local.x, local.y, 0});
}

void TrapUI::OnHealthPressed() {
    const RoomUIPurchasedState* state = m_room ? m_room->PurchasedState() : nullptr;
    if (RoomUIDefenderStatus* status = state ? state->DefenderUI() : nullptr) {
        status->ToggleTrapChargeUI();
    }
}

void RaiderUIManager::Describe(engine::Type<RaiderUIManager>& type) {
    type.Field("characterTemplate", &RaiderUIManager::m_characterTemplate)
        .Field("attackerHealthTemplate", &RaiderUIManager::m_attackerHealthTemplate)
        .Field("defenderHealthTemplate", &RaiderUIManager::m_defenderHealthTemplate)
        .Field("trapTemplate", &RaiderUIManager::m_trapTemplate)
        .Field("trapHealthTemplate", &RaiderUIManager::m_trapHealthTemplate);
}

void RaiderUIManager::Initialise() {
    // A second call would add another set of pools and forget the displays already lent.
    if (m_initialised) {
        return;
    }
    m_raiderPool = &GetNode().AddComponent<RaiderUIPool>();
    m_defenderPool = &GetNode().AddComponent<RaiderUIPool>();
    m_trapPool = &GetNode().AddComponent<TrapUIPool>();
    m_tracked.clear();
    m_initialised = true;
}

RaiderUI* RaiderUIManager::AttachUI(RaidCharacter& raidCharacter) {
    // `typeid` matches the exact class, so a view derived from either of these two would be
    // refused as unsupported.
    const bool defender = typeid(raidCharacter) == typeid(RaidDefender);
    const bool raider = typeid(raidCharacter) == typeid(RaidAttacker);
    if (!defender && !raider) {
        Vorlan::ZVKLog::Error(std::string("RaiderUIManager: Unsupported raid character type ") +
                              typeid(raidCharacter).name());
        return nullptr;
    }
    // Each kind has its own pool because a display keeps its first bar; sharing one would hand a
    // defender's bar to a raider.
    RaiderUIPool* pool = defender ? m_defenderPool.Get() : m_raiderPool.Get();
    const RaiderHealthUI* health = defender ? m_defenderHealthTemplate.Get() : m_attackerHealthTemplate.Get();
    if (!m_initialised || !pool || !m_characterTemplate || !health) {
        return nullptr;
    }
    RaiderUI& ui = pool->Spawn(*m_characterTemplate, nullptr);
    if (!ui.Health()) {
        ui.Initialise(*health);
    }
    ui.SetTarget(&raidCharacter);
    // Defenders are left out, so their displays stay where `SetTarget` put them.
    if (raider) {
        m_tracked.emplace_back(&ui);
    }
    return &ui;
}

void RaiderUIManager::DetachUI(RaiderUI* ui, RaidCharacter& raidCharacter) {
    // Entries that are null or have lost their target are swept out along with this fighter's,
    // even when `ui` is null. The walk runs backwards: `std::next(tracked).base()` is the forward
    // iterator to the current entry, and the one `erase` returns, turned back into a reverse
    // iterator, points at the entry before it.
    for (auto tracked = m_tracked.rbegin(); tracked != m_tracked.rend();) {
        const bool gone = !*tracked || !(*tracked)->Target() || (*tracked)->Target() == &raidCharacter;
        tracked = gone ? decltype(tracked)(m_tracked.erase(std::next(tracked).base())) : std::next(tracked);
    }
    // A display that now serves another fighter has been lent again, so a late call from its
    // former holder must not take it away.
    if (!ui || (ui->Target() && ui->Target() != &raidCharacter)) {
        return;
    }
    if (typeid(raidCharacter) == typeid(RaidDefender)) {
        m_defenderPool->Despawn(ui);
    } else if (typeid(raidCharacter) == typeid(RaidAttacker)) {
        m_raiderPool->Despawn(ui);
    } else {
        Vorlan::ZVKLog::Error(std::string("RaiderUIManager: Unsupported raid character type ") +
                              typeid(raidCharacter).name());
    }
}

TrapUI* RaiderUIManager::AttachUI(RaidTrap& raidTrap) {
    if (!m_initialised || !m_trapPool || !m_trapTemplate || !m_trapHealthTemplate) {
        return nullptr;
    }
    TrapUI& ui = m_trapPool->Spawn(*m_trapTemplate, nullptr);
    if (!ui.Health()) {
        ui.Initialise(*m_trapHealthTemplate);
    }
    ui.SetTarget(&raidTrap);
    return &ui;
}

void RaiderUIManager::DetachUI(TrapUI* ui, RaidTrap& raidTrap) {
    // As with the raiders' displays, one that already serves another trap is left alone.
    if (ui && m_trapPool && (!ui->Target() || ui->Target() == &raidTrap)) {
        m_trapPool->Despawn(ui);
    }
}

void RaiderUIManager::TrackAll() {
    // References that have become null go first, because the loops below use each entry without a
    // check.
    std::erase(m_tracked, nullptr);
    // All displays move before the sort, which reads their new depths.
    for (const auto& ui : m_tracked) {
        ui->TrackTarget();
    }
    // Nearer first, and leftmost first at one depth; each goes to the front of its siblings in turn, so the first
    // ends up drawn last, over the others.
    // A display whose hero has gone sorts after the others at its depth, so that the order stays a proper one.
    const auto key = [](const engine::Ref<RaiderUI>& ui) {
        const RaidCharacter* target = ui->Target();
        return std::pair{ui->GetNode().Position().z,
                         target ? target->GetNode().Position().x : std::numeric_limits<float>::infinity()};
    };
    std::ranges::stable_sort(m_tracked, [&key](const auto& a, const auto& b) { return key(a) < key(b); });
    // Say three siblings stand at (z 5, x 3), (z 5, x 1) and (z 2, x 9). They sort to (2, 9), (5,
    // 1), (5, 3); after each is put at index 0 in turn, the sibling order is (5, 3), (5, 1), (2,
    // 9), so the nearest is drawn last.
    for (const auto& ui : m_tracked) {
        ui->GetNode().SetSiblingIndex(0);
    }
}

void RaiderUIManager::OnLateUpdate() {
    if (m_initialised) {
        TrackAll();
    }
}

} // namespace vusk::game
