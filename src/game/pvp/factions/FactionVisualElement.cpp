/*
 * Shows the decoration that matches the current school and hides the rest. While enabled it
 * listens to the faction manager, and each faction update leads to UpdateVisual.
 */
#include "game/pvp/factions/FactionVisualElement.h"

#include "engine/content/Type.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/ui/widgets/UIExtensions.h"

namespace vusk::game {

void FactionVisualElement::Pair::Describe(engine::Type<Pair>& type) {
    type.Field("faction", &Pair::faction).Field("element", &Pair::element);
}

void FactionVisualElement::Describe(engine::Type<FactionVisualElement>& type) {
    type.Field("elements", &FactionVisualElement::m_elements);
}

void FactionVisualElement::OnEnable() {
    // Enabling forgets the room, so SetRoomId has to be called after it to have a lasting effect.
    m_roomId = -1;
    const auto factions = FactionsManager::Instance();
    if (!factions) {
        UpdateVisual(Faction::Null);
        return;
    }
    factions->OnFactionUpdate.Add(this, &FactionVisualElement::UpdateVisual);
    factions->UpdateRoomFaction.Add(this, &FactionVisualElement::OnRoomFaction);
    const auto attacks = PVPAttackRaidManager::Instance();
    // The event reports only later changes, so the school that holds now has to be shown here
    // once.
    UpdateVisual(attacks && attacks->IsRaiding() ? factions->GetRaidFaction() : factions->GetFaction());
}

void FactionVisualElement::OnDisable() {
    // Mirrors OnEnable, so that the manager does not go on calling a disabled element; the manager
    // may already be gone.
    if (const auto factions = FactionsManager::Instance()) {
        factions->OnFactionUpdate.RemoveAll(this);
        factions->UpdateRoomFaction.RemoveAll(this);
    }
}

void FactionVisualElement::OnRoomFaction(Faction /*faction*/, int /*roomId*/) {
    // The banner stands for the whole dungeon, so the school of one room's defender does not change it.
}

void FactionVisualElement::UpdateVisual(Faction activeFaction) {
    for (const Pair& pair : m_elements) {
        // An entry without an element is skipped; several entries for one school are all shown.
        if (pair.element) {
            UIExtensions::SetVisible(pair.element, pair.faction == activeFaction);
        }
    }
}

} // namespace vusk::game
