#include "game/raids/RaiderUIManager.h"

#include "engine/canvas/Image.h"
#include "game/collectables/characters/Character.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/floors/IFloor.h"
#include "game/raids/RaidAttacker.h"
#include "game/raids/RaidDefender.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>
#include <limits>
#include <typeinfo>
#include <utility>

namespace vusk::game {

void RaiderHealthUI::Describe(engine::Type<RaiderHealthUI>& type) {
    type.Field("green", &RaiderHealthUI::m_green)
        .Field("greenContainer", &RaiderHealthUI::m_greenContainer)
        .Field("red", &RaiderHealthUI::m_red)
        .Field("redContainer", &RaiderHealthUI::m_redContainer);
}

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
}

void RaiderUI::Describe(engine::Type<RaiderUI>& type) {
    type.Field("verticalOffset", &RaiderUI::m_verticalOffset);
}

void RaiderUI::Initialise(const RaiderHealthUI& healthTemplate) {
    if (!m_health) {
        m_health = &engine::Instantiate(healthTemplate, &GetNode());
    }
    m_initialised = true;
}

void RaiderUI::SetTarget(RaidCharacter* view) {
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
    IFloor* floor = character ? EnvironmentManager::GetFloor(character->RoomIndex()) : nullptr;
    if (floor != m_floor) {
        if (engine::Node* container = floor ? floor->RoomUIContainer() : nullptr) {
            GetNode().SetParentKeepingPosition(container);
        }
        m_floor = floor;
    }
    const engine::Vec3 point = view->GetNode().Position();
    GetNode().SetPosition({point.x, point.y + m_verticalOffset, point.z});
}

void RaiderUIManager::Describe(engine::Type<RaiderUIManager>& type) {
    type.Field("characterTemplate", &RaiderUIManager::m_characterTemplate)
        .Field("attackerHealthTemplate", &RaiderUIManager::m_attackerHealthTemplate)
        .Field("defenderHealthTemplate", &RaiderUIManager::m_defenderHealthTemplate);
}

void RaiderUIManager::Initialise() {
    if (m_initialised) {
        return;
    }
    m_raiderPool = &GetNode().AddComponent<RaiderUIPool>();
    m_defenderPool = &GetNode().AddComponent<RaiderUIPool>();
    m_tracked.clear();
    m_initialised = true;
}

RaiderUI* RaiderUIManager::AttachUI(RaidCharacter& raidCharacter) {
    const bool defender = typeid(raidCharacter) == typeid(RaidDefender);
    const bool raider = typeid(raidCharacter) == typeid(RaidAttacker);
    if (!defender && !raider) {
        Vorlan::ZVKLog::Error(std::string("RaiderUIManager: Unsupported raid character type ") +
                              typeid(raidCharacter).name());
        return nullptr;
    }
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
    if (raider) {
        m_tracked.emplace_back(&ui);
    }
    return &ui;
}

void RaiderUIManager::DetachUI(RaiderUI* ui, RaidCharacter& raidCharacter) {
    for (auto tracked = m_tracked.rbegin(); tracked != m_tracked.rend();) {
        const bool gone = !*tracked || !(*tracked)->Target() || (*tracked)->Target() == &raidCharacter;
        tracked = gone ? decltype(tracked)(m_tracked.erase(std::next(tracked).base())) : std::next(tracked);
    }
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

void RaiderUIManager::TrackAll() {
    std::erase(m_tracked, nullptr);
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
