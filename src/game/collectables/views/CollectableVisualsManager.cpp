/*
 * Turns a collectable into the pictures that a card shows, and lifts a figure's drawables above
 * the canvas in front. GetPortrait handles traps itself, sends the other kinds through
 * GetVisualsByCollectable, and ends at the fallback portrait. The sorting helpers are static and
 * share no state: SortInFront and SortInFrontOfParent derive an offset from a canvas, and
 * ChangeTagSortingLayer applies it down the tree.
 */
#include "game/collectables/views/CollectableVisualsManager.h"

#include "engine/canvas/Canvas.h"
#include "engine/render/Sprite.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/ACollectableVisualDefinition.h"
#include "game/collectables/ICollectableUtils.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/pets/PetManager.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/views/TrapSprites.h"
#include "game/ui/Popup.h"
#include "game/ui/SceneTransitionManager.h"

namespace vusk::game {

void CollectableVisualsManager::Describe(engine::Type<CollectableVisualsManager>& type) {
    type.Field("rarityVisuals", &CollectableVisualsManager::m_rarityVisuals)
        .Field("fallbackPortrait", &CollectableVisualsManager::m_fallbackPortrait)
        .Field("standaloneSpellCard", &CollectableVisualsManager::m_standaloneSpellCard);
}

const RarityVisualDefinition* CollectableVisualsManager::GetRarityByRarity(Rarity rarity) const {
    return m_rarityVisuals.GetVisualDefintionByRarity(rarity);
}

const ACollectableVisualDefinition*
CollectableVisualsManager::GetVisualsByCollectable(const ICollectable* collectable) const {
    // A null collectable fails each cast in turn and so ends at the null return below. Monsters
    // and pets are looked up by ID through their manager, while a spell card carries its own row.
    if (const auto* defender = dynamic_cast<const Defender*>(collectable)) {
        const auto characters = ManagerCollection::Get<CharacterManager>();
        return characters ? characters->FindVisualsFromID(defender->Id()) : nullptr;
    }
    if (const auto* card = dynamic_cast<const SpellCard*>(collectable)) {
        return card->VisualDefinition();
    }
    if (const auto* pet = dynamic_cast<const DummyPet*>(collectable)) {
        const auto pets = ManagerCollection::Get<PetManager>();
        return pets ? pets->FindVisuals(pet->Id()) : nullptr;
    }
    return nullptr;
}

std::shared_ptr<const engine::Sprite> CollectableVisualsManager::GetPortrait(const ICollectable* collectable) const {
    // A trap's visual row names its pictures rather than holding them.
    if (const auto* trap = dynamic_cast<const Trap*>(collectable)) {
        if (auto portrait = TrapSprites::Portrait(*trap)) {
            return portrait;
        }
        return m_fallbackPortrait;
    }
    if (const ACollectableVisualDefinition* visuals = GetVisualsByCollectable(collectable)) {
        if (visuals->PortraitSprite()) {
            return visuals->PortraitSprite();
        }
    }
    return m_fallbackPortrait;
}

void CollectableVisualsManager::ChangeTagSortingLayer(engine::Node& node, Layers layer,
                                                      engine::SortingLayer sortingLayer, int offset) {
    node.SetLayer(static_cast<int>(layer));
    for (engine::Drawable* drawable : node.GetComponents<engine::Drawable>()) {
        // The offset is added to the order already there, so the parts of a figure keep their
        // order among themselves. A second call on the same figure adds its offset again.
        drawable->SetSortingLayer(sortingLayer);
        drawable->SetSortingOrder(drawable->SortingOrder() + offset);
    }
    // The loop walks a copy of the child list, so a change to the list during the recursion cannot
    // upset it.
    for (engine::Node* child : std::vector<engine::Node*>(node.Children())) {
        ChangeTagSortingLayer(*child, layer, sortingLayer, offset);
    }
}

namespace {

const engine::Canvas* FrontCanvas() {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        return nullptr;
    }
    // An open popup wins over the section. If that popup has no canvas the answer is null, with no
    // second try at the section.
    const Popup* front = scenes->CurrentPopup() ? scenes->CurrentPopup() : scenes->CurrentSection();
    return front ? front->PopupCanvas() : nullptr;
}

} // namespace

void CollectableVisualsManager::SortInFront(engine::Node& node, Layers layer, engine::SortingLayer sortingLayer,
                                            int offset) {
    if (const engine::Canvas* canvas = FrontCanvas()) {
        // One above the canvas: with a canvas order of 10 and an offset of 2, a drawable of order
        // 3 ends at 16.
        offset += canvas->SortingOrder() + 1;
    }
    ChangeTagSortingLayer(node, layer, sortingLayer, offset);
}

void CollectableVisualsManager::SortInFrontOfParent(engine::Node& node, Layers layer, engine::SortingLayer sortingLayer,
                                                    int offset) {
    // The search starts at the parent, so a canvas on the figure itself is not the one measured.
    const engine::Canvas* canvas = node.Parent() ? node.Parent()->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!canvas) {
        canvas = FrontCanvas();
    }
    if (canvas) {
        offset += canvas->SortingOrder() + 1;
    }
    ChangeTagSortingLayer(node, layer, sortingLayer, offset);
}

} // namespace vusk::game
