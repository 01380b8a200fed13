/*
 * Keeps one instantiated figure in step with the defender that the room's status panel reports.
 * OnUpdate drives it: it finds the panel, has Show build the figure and switches the animator
 * between death and idle. Clear returns the stand to its empty state, before a figure is built,
 * when there is nothing to show and on disable. Poke is called from outside and tests a screen
 * point against the figure.
 */
#include "game/dungeon/views/RoomDefenderStand.h"

#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/collection/CharacterSoundManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/defenderstatus/RoomUIDefenderStatus.h"
#include "game/raids/RaidDefender.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/raids/visuals/CharacterBounds.h"

namespace vusk::game {

void RoomDefenderStand::Describe(engine::Type<RoomDefenderStand>& type) {
    type.Field("scale", &RoomDefenderStand::m_scale).Field("status", &RoomDefenderStand::m_status);
}

void RoomDefenderStand::SetStatus(RoomUIDefenderStatus* status) {
    m_status = status;
}

void RoomDefenderStand::OnUpdate() {
    // The search starts at the parent, so a panel beside this node is found too. A panel given
    // through SetStatus skips the search.
    if (!m_status) {
        engine::Node* room = GetNode().Parent() ? GetNode().Parent() : &GetNode();
        m_status = room->GetComponentInChildren<RoomUIDefenderStatus>(engine::Search::All);
    }
    const Defender* defender = m_status && m_status->IsActiveAndEnabled() ? m_status->CurrentDefender() : nullptr;
    if (!defender || !defender->IsOwned()) {
        Clear();
        return;
    }
    if (defender->Definition().Identifier() != m_shownId) {
        Show(defender);
    }
    // A fallen monster lies where it fell until it is back on its feet; while the player edits the defence against
    // other players, where no one falls, it stands.
    const bool down = !defender->ShouldBeShownAsAlive();
    // m_shownDown holds the state last played, so each animation starts once per change and not
    // every frame. Show resets it to false, so a defender that is already down gets Death in the
    // same update.
    if (m_animator && down != m_shownDown) {
        m_shownDown = down;
        if (down) {
            m_animator->Death();
        } else {
            m_animator->Idle();
        }
    }
}

void RoomDefenderStand::OnDisable() {
    Clear();
}

void RoomDefenderStand::Show(const Defender* defender) {
    Clear();
    m_shownId = defender->Id();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const CharacterVisualDefinition* visuals = characters ? characters->FindVisualsFromDefinition(*defender) : nullptr;
    engine::Node* original = visuals ? visuals->Template() : nullptr;
    if (!original) {
        return;
    }
    engine::Node& figure = engine::Instantiate(*original, &GetNode());
    figure.SetLocalPosition({0, 0, 0});
    const engine::Vec2 scale = figure.LocalScale();
    // Taking the absolute value first makes the figure face left whichever way its template faces:
    // at m_scale 0.75, a template scale of (2, 2) or (-2, 2) becomes (-1.5, 1.5).
    figure.SetLocalScale({-std::abs(scale.x) * m_scale, scale.y * m_scale});
    m_figure = &figure;
    m_animator = figure.GetComponent<CharacterAnimator>();
    m_shownDown = false;
    // The figure's blows in a raid land on the defender it shows.
    if (auto* view = GetComponent<RaidDefender>()) {
        // The panel hands out a const defender while the raid view takes a mutable one, hence the
        // cast. shared_from_this needs the defender to be held by a shared_ptr already.
        view->Initialise(std::const_pointer_cast<Character>(defender->shared_from_this()));
    }
}

bool RoomDefenderStand::Poke(engine::Vec2 screenPosition) {
    const auto* bounds = m_figure ? m_figure->GetComponent<CharacterBounds>() : nullptr;
    const auto cameras = Cameras::Instance();
    engine::Camera* camera = cameras ? cameras->EnvironmentCamera() : nullptr;
    if (!bounds || !camera || m_shownDown) {
        return false;
    }
    const engine::Vec3 point = camera->ScreenToWorld(screenPosition, GetNode().Position().z);
    if (!bounds->GetBounds().Contains(point.XY())) {
        return false;
    }
    if (m_animator) {
        m_animator->Hurt();
    }
    if (const auto voices = CharacterSoundManager::Instance(); voices && m_status) {
        voices->PlayPokeSound(m_status->CurrentDefender());
    }
    return true;
}

// Runs every frame while the room has no defender; by then m_figure is null and the destroy is
// skipped.
void RoomDefenderStand::Clear() {
    if (m_figure) {
        m_figure->Destroy();
    }
    m_figure = nullptr;
    m_animator = nullptr;
    if (auto* view = GetComponent<RaidDefender>()) {
        view->Initialise(nullptr);
    }
    m_shownId.clear();
    m_shownDown = false;
}

} // namespace vusk::game
