#pragma once

#include "engine/content/Type.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/pvp/factions/Faction.h"

#include <vector>

namespace vusk::game {

/// A picture that stands for one faction, such as its banner.
struct FactionElement {
    static void Describe(engine::Type<FactionElement>& type) {
        type.Field("faction", &FactionElement::faction).Field("object", &FactionElement::object);
    }

    Faction faction = Faction::Null;
    engine::Ref<engine::Node> object;

    /// Shows the element of that faction alone; none for Null.
    static void HideAllFactionsExcept(const std::vector<FactionElement>& elements, Faction shown) {
        for (const auto& element : elements) {
            if (element.object) {
                element.object->SetActive(element.faction == shown && shown != Faction::Null);
            }
        }
    }
};

} // namespace vusk::game
