/*
 * Shows a piece of room scenery from a minimum rarity upwards and, when an upgrade first brings it
 * in, covers its arrival with poofs from the pool.
 */
#include "game/dungeon/views/RoomUpgradeElement.h"

#include "game/dungeon/sprites/GoblinPoof.h"
#include "game/dungeon/sprites/PoolManager.h"
#include "game/raids/visuals/CharacterBounds.h"

namespace vusk::game {

void RoomUpgradeElement::Describe(engine::Type<RoomUpgradeElement>& type) {
    type.Field("minRarity", &RoomUpgradeElement::m_minRarity)
        .Field("poofOffset", &RoomUpgradeElement::m_poofOffset)
        .Field("usesPoof", &RoomUpgradeElement::m_usesPoof)
        .Field("tapBounds", &RoomUpgradeElement::m_tapBounds)
        .Field("tapSound", &RoomUpgradeElement::m_tapSound);
}

void RoomUpgradeElement::SetCurrentRarity(CurrencyGeneratorRarity rarity, bool isUpgrade) {
    const int next = static_cast<int>(rarity);
    if (next == m_currentRarity) {
        return;
    }
    const int previous = std::exchange(m_currentRarity, next);
    const int least = static_cast<int>(m_minRarity);
    GetNode().SetActive(next >= least);
    // With a minimum of 2, an upgrade from 1 to 3 poofs, but 2 to 3 does not, since the piece was
    // already there. Without isUpgrade it appears quietly.
    if (previous < next && isUpgrade && previous < least && m_usesPoof && next >= least) {
        Poof();
    }
}

void RoomUpgradeElement::Poof() const {
    const auto pools = PoolManager::Instance();
    // Scenery that is not shown, such as a bought room's look while it is still boarded up, arrives unseen.
    if (!pools || !GetNode().Parent() || !GetNode().Parent()->IsActive()) {
        return;
    }
    // Each child that is switched on gets its own poof; a piece with none gets a single one at its
    // own position.
    std::vector<const engine::Node*> places;
    for (const engine::Node* child : GetNode().Children()) {
        if (child->IsActiveSelf()) {
            places.push_back(child);
        }
    }
    if (places.empty()) {
        places.push_back(&GetNode());
    }
    for (const engine::Node* place : places) {
        if (GoblinPoof* poof = pools->CreateGoblinPoof(GetPoofParent())) {
            poof->SetPosition(place->Position() + m_poofOffset);
        }
    }
}

engine::Node* RoomUpgradeElement::GetPoofParent() const {
    // Looks for the nearest node named "3D", starting with this one, and falls back on the direct
    // parent, which Poof has already found to exist.
    for (engine::Node* node = &GetNode(); node; node = node->Parent()) {
        if (node->Name() == "3D") {
            return node;
        }
    }
    return GetNode().Parent();
}

} // namespace vusk::game
