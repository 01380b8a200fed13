/*
 * Keeps the three school pictures stacked correctly by moving their nodes among their siblings.
 * Each turning action names the school turned to and the one turned from, and Order derives the
 * third.
 */
#include "game/pvp/factions/views/FactionSelectCanvasController.h"

#include "engine/content/Type.h"

namespace vusk::game {

void FactionSelectCanvasController::Describe(engine::Type<FactionSelectCanvasController>& type) {
    type.Field("sortObject", &FactionSelectCanvasController::m_sortObject)
        .Action("MonkeyToTiger", &FactionSelectCanvasController::MonkeyToTiger)
        .Action("TigerToMonkey", &FactionSelectCanvasController::TigerToMonkey)
        .Action("TigerToCrane", &FactionSelectCanvasController::TigerToCrane)
        .Action("CraneToTiger", &FactionSelectCanvasController::CraneToTiger)
        .Action("MonkeyToCrane", &FactionSelectCanvasController::MonkeyToCrane)
        .Action("CraneToMonkey", &FactionSelectCanvasController::CraneToMonkey);
}

engine::Node* FactionSelectCanvasController::PictureOf(Faction faction) const {
    // Faction values count from one here: value 1 takes the first picture, while 0 gives -1 and so
    // no picture.
    const int index = static_cast<int>(faction) - 1;
    return index >= 0 && index < static_cast<int>(m_sortObject.size()) ? m_sortObject[index].Get() : nullptr;
}

void FactionSelectCanvasController::Order(Faction to, Faction from) {
    // Later siblings are drawn over earlier ones, so the order is set from the bottom up.
    for (const Faction faction : {Faction::Tiger, Faction::Crane, Faction::Monkey}) {
        if (faction != to && faction != from) {
            if (engine::Node* third = PictureOf(faction)) {
                third->SetSiblingIndex(0);
            }
        }
    }
    // The picture moved last ends on top, so `from` must go before `to`. Order(Tiger, Crane) sends
    // Monkey to index 0, then Crane to the end, then Tiger past it: Monkey, Crane, Tiger.
    if (engine::Node* under = PictureOf(from)) {
        under->SetAsLastSibling();
    }
    if (engine::Node* top = PictureOf(to)) {
        top->SetAsLastSibling();
    }
}

} // namespace vusk::game
