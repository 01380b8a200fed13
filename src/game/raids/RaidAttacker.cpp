#include "game/raids/RaidAttacker.h"

#include "engine/canvas/Image.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/collection/CharacterSoundManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/floors/IFloor.h"
#include "game/dungeon/sprites/SpriteOffsetter.h"
#include "game/raids/DamageNumbersManager.h"
#include "game/raids/RaiderUIManager.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/raids/visuals/CharacterLocators.h"
#include "game/spells/DamageInfo.h"

#include <cmath>

namespace vusk::game {

void RaidAttacker::Initialise(std::shared_ptr<Character> attacker) {
    Release();
    m_attacker = std::move(attacker);
    m_raider = dynamic_cast<Raider*>(m_attacker.get());
    if (m_attacker) {
        m_attacker->Hurt().Add(this, [this](const DamageInfo& damage) { OnHurt(damage); });
        m_attacker->Healed.Add(this,
                               [this](const DamageInfo& heal) { ShowNumbers(m_figure ? *m_figure : GetNode(), heal); });
        if (game::RaiderUIManager* displays = EnvironmentManager::RaiderUIManager()) {
            m_ui = displays->AttachUI(*this);
        }
        SetHealthShowStatus(false);
    }
}

void RaidAttacker::Release() {
    if (m_attacker) {
        m_attacker->Hurt().RemoveAll(this);
        m_attacker->Healed.RemoveAll(this);
    }
    ClearFigure();
    if (m_ui) {
        if (game::RaiderUIManager* displays = EnvironmentManager::RaiderUIManager()) {
            displays->DetachUI(m_ui.Get(), *this);
        }
    }
    m_ui = nullptr;
    m_attacker.reset();
    m_raider = nullptr;
}

void RaidAttacker::SetHealthShowStatus(bool hasIntentToShow) {
    RaiderHealthUI* bar = m_ui ? m_ui->Health() : nullptr;
    if (!bar || !m_raider) {
        return;
    }
    const int maximum = m_raider->MaxHealth();
    const float ratio = maximum > 0 ? static_cast<float>(m_raider->Health()) / static_cast<float>(maximum) : 0.0f;
    // An unhurt hero needs no gauge, and a fallen one has none left to show.
    if (hasIntentToShow && ratio > 0 && ratio < 1) {
        bar->Show();
    } else {
        bar->Hide();
    }
}

void RaidAttacker::Place(engine::Node* anchor) {
    if (!anchor) {
        ClearFigure();
        GetNode().SetActive(false);
        return;
    }
    if (GetNode().Parent() != anchor) {
        GetNode().SetParent(anchor);
    }
    GetNode().SetActive(true);
    if (!m_figure) {
        MakeFigure();
    }
    const float x = m_raider ? FloorX(m_raider->RoomPosition()) : 0.0f;
    // Later raiders stand a little behind and above the ones before, so that a crowd stays readable.
    const int index = m_raider ? m_raider->RaidPartyIndex() : 0;
    GetNode().SetLocalPosition({x, static_cast<float>(index % 3) * 6.0f, -0.01f * static_cast<float>(index)});
}

bool RaidAttacker::ShouldShow(int environmentIndex) const {
    return m_raider && m_raider->EnvironmentIndex() == environmentIndex &&
           m_raider->CurrentState() < Raider::State::ReachedEnd;
}

void RaidAttacker::SetSortingOffset() {
    auto* offsetter = m_figure ? m_figure->GetComponentInChildren<SpriteOffsetter>(engine::Search::All) : nullptr;
    if (offsetter && m_attacker) {
        offsetter->SetOrderOverride(static_cast<int>(m_attacker->GetCurrentAttackRangeBand()));
    }
}

void RaidAttacker::MakeFigure() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const CharacterVisualDefinition* visuals =
        characters && m_attacker ? characters->FindVisualsFromDefinition(*m_attacker) : nullptr;
    engine::Node* original = visuals ? visuals->Template() : nullptr;
    if (!original) {
        return;
    }
    engine::Node& figure = engine::Instantiate(*original, &GetNode());
    figure.SetLocalPosition({0, 0, 0});
    const engine::Vec2 scale = figure.LocalScale();
    // Heroes come in from the left, the way figures face.
    figure.SetLocalScale({std::abs(scale.x) * FIGURE_SCALE, scale.y * FIGURE_SCALE});
    m_figure = &figure;
    m_animator = figure.GetComponent<CharacterAnimator>();
    ShowHealth();
    SetSortingOffset();
    // A fresh figure starts from idle: show it the state the raider is in now.
    m_shownState = Raider::State::None;
    m_frozen = false;
}

void RaidAttacker::ClearFigure() {
    if (m_figure) {
        m_figure->Destroy();
    }
    m_figure = nullptr;
    m_animator = nullptr;
    m_shownState = Raider::State::None;
    m_frozen = false;
    SetHealthShowStatus(false);
}

void RaidAttacker::Follow(double deltaTime) {
    Raider* raider = m_raider;
    if (!raider) {
        return;
    }
    if (raider->CurrentState() != m_shownState) {
        ShowState(raider->CurrentState());
    }
    ShowHealth();
    const bool attacking = raider->IsAttacking();
    if (attacking && !m_wasAttacking) {
        m_attackTime = 0;
        if (m_animator) {
            m_animator->Attack();
            if (const auto voices = CharacterSoundManager::Instance()) {
                voices->PlayAttackSound(raider);
            }
        }
    }
    m_wasAttacking = attacking;
    if (attacking) {
        m_attackTime += deltaTime;
        // Nothing drawn plays the blow, or a figure took too long: land it and end the attack here.
        if (!m_animator || m_attackTime >= ATTACK_TIMEOUT) {
            raider->HandleAnimDealDamage();
            if (raider->IsAttacking()) {
                raider->ResetAttack();
            }
            m_wasAttacking = false;
        }
    }
    if (raider->CurrentState() == Raider::State::SpecialAttack) {
        m_attackTime += deltaTime;
        const bool played = m_animator && m_animator->HasParameter(engine::AnimatorId("Special")) &&
                            m_attackTime > 0.2 && m_animator->IsComplete("Special");
        const bool unplayable = !m_animator || !m_animator->HasParameter(engine::AnimatorId("Special"));
        if (played || unplayable || m_attackTime >= ATTACK_TIMEOUT) {
            raider->OnSpecialAttackComplete();
        }
    }
}

void RaidAttacker::ShowState(Raider::State state) {
    const Raider::State was = m_shownState;
    m_shownState = state;
    if (state == Raider::State::SpecialAttack) {
        m_attackTime = 0;
    }
    if (!m_animator) {
        return;
    }
    // Only a frozen figure is thawed: thawing one that is not would play its last clip again.
    if (m_frozen && state != Raider::State::Stunned) {
        m_frozen = false;
        m_animator->RestoreAfterStun();
    }
    switch (state) {
    case Raider::State::EnteringEnvironment:
    case Raider::State::MovingThroughRoom:
    case Raider::State::ChangingRoom:
    case Raider::State::KnockBack:
        if (was == Raider::State::Dead) {
            m_animator->Revive();
        }
        m_animator->Walk();
        break;
    case Raider::State::WaitingForAttack:
    case Raider::State::Attacking:
    case Raider::State::WaitingForSpawn: m_animator->Idle(); break;
    case Raider::State::Stunned:
        m_frozen = true;
        m_animator->Stun();
        break;
    case Raider::State::SpecialAttack: m_animator->Special(); break;
    case Raider::State::ReachedEnd:
        // A hero that made it through leaves the tower.
        ClearFigure();
        m_shownState = state;
        break;
    case Raider::State::Victory: m_animator->Victory(false); break;
    case Raider::State::Dead: m_animator->Death(); break;
    default: break;
    }
}

void RaidAttacker::ShowHealth() {
    RaiderHealthUI* bar = m_ui ? m_ui->Health() : nullptr;
    if (!bar || !m_raider) {
        return;
    }
    const int maximum = m_raider->MaxHealth();
    bar->SetValue(maximum > 0 ? static_cast<float>(m_raider->Health()) / static_cast<float>(maximum) : 0.0f);
    // Over a hero on the floor shown only, not over one hidden in a location nobody looks at.
    SetHealthShowStatus(m_figure && ShouldShow(EnvironmentManager::CurrentEnvironmentIndex()));
}

void RaidAttacker::OnHurt(const DamageInfo& damage) {
    if (m_animator && m_raider && m_raider->IsAlive() && !m_frozen) {
        m_animator->Hurt();
    }
    if (m_figure) {
        ShowNumbers(*m_figure, damage);
    }
}

void RaidAttacker::ShowNumbers(engine::Node& figure, const DamageInfo& damage) {
    IFloor* floor =
        m_attacker && GetNode().IsActive() ? EnvironmentManager::GetFloor(m_attacker->RoomIndex()) : nullptr;
    engine::Node* anchor = floor ? floor->DamageNumberContainer() : nullptr;
    if (!anchor) {
        return;
    }
    const auto numbers = ManagerCollection::Get<DamageNumberUI::DamageNumbersManager>();
    if (!numbers) {
        return;
    }
    // Numbers rise from the figure's damage anchor, over the floor the unit stands on.
    const auto* locators = figure.GetComponentInChildren<CharacterLocators>(engine::Search::All);
    const engine::Node* point = locators && locators->Damage() ? locators->Damage() : &figure;
    if (m_attacker->KilledButCanRevive() && damage.Type() != DamageType::Points) {
        numbers->SpawnSpecialDamage(anchor, point->Position());
    } else {
        numbers->SpawnNumbers(damage, anchor, point->Position());
    }
}

} // namespace vusk::game
