/*
 * Chooses the pictures and label for a chest type and applies them to the opening screen's images
 * and text. SetChestType first looks in the component's own list, then falls back to the chest
 * manager's visuals. For the first event tier it finally lets EventVariation replace both pictures
 * according to the current event difficulty.
 */
#include "game/rewards/chests/views/ChestOpenClips.h"

#include "engine/canvas/Image.h"
#include "engine/render/Sprite.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestVisualsDatabase.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

void ChestOpenClips::ChestSetItems::Describe(engine::Type<ChestSetItems>& type) {
    type.Field("openImage", &ChestSetItems::openImage)
        .Field("closedImage", &ChestSetItems::closedImage)
        .Field("chestText", &ChestSetItems::chestText)
        .Field("textColor", &ChestSetItems::textColor)
        .Field("textOutline", &ChestSetItems::textOutline);
}

void ChestOpenClips::Describe(engine::Type<ChestOpenClips>& type) {
    type.Field("chestSets", &ChestOpenClips::m_chestSets)
        .Field("openChestImage", &ChestOpenClips::m_openChestImage)
        .Field("closedChestImage", &ChestOpenClips::m_closedChestImage)
        .Field("chestText", &ChestOpenClips::m_chestText)
        .Field("eventChestVariations", &ChestOpenClips::m_eventChestVariations);
}

std::optional<std::pair<engine::Asset<engine::Sprite>, engine::Asset<engine::Sprite>>>
ChestOpenClips::EventVariation() const {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const PVEEventRaidManager* events = online ? online->GetEventRaidManager() : nullptr;
    const EventRaidValues::EventDifficulty* difficulty = events ? events->CurrentDifficultyValues() : nullptr;
    if (!difficulty) {
        return std::nullopt;
    }
    // The list holds an open and a closed picture per difficulty, so each difficulty starts at an
    // even index: hard uses 4 and 5, medium 2 and 3, and any other value 0 and 1.
    const std::size_t open = difficulty->difficulty == BotType::Hard     ? 4
                             : difficulty->difficulty == BotType::Medium ? 2
                                                                         : 0;
    // Both pictures must exist. With four entries medium passes, since 3 is below 4, but hard
    // needs index 5 and gives no variation.
    if (open + 1 >= m_eventChestVariations.size()) {
        return std::nullopt;
    }
    return std::pair{m_eventChestVariations[open], m_eventChestVariations[open + 1]};
}

void ChestOpenClips::SetChestType(ChestType type) {
    // A copy, so the event pictures set below never alter the stored set.
    ChestSetItems look;
    if (const auto found = m_chestSets.find(type); found != m_chestSets.end()) {
        look = found->second;
    } else if (const auto chests = ManagerCollection::Get<ChestManager>()) {
        // These visuals supply no label text, so a chest that takes this path has its label hidden
        // further down.
        look.openImage = chests->Visuals().GetOpenSpriteForChestType(type);
        look.closedImage = chests->Visuals().GetClosedSpriteForChestType(type);
        look.textColor = chests->Visuals().GetColourForChestType(type);
    }
    if (type == ChestType::EventTier1) {
        if (const auto variation = EventVariation()) {
            // The order must match the pair from EventVariation, open first and closed second.
            // Only the pictures change; the label and its colours stay as chosen above.
            std::tie(look.openImage, look.closedImage) = *variation;
        }
    }
    SetImage(m_openChestImage.Get(), look.openImage);
    SetImage(m_closedChestImage.Get(), look.closedImage);
    if (m_chestText) {
        // The label is switched both ways, so one left from an earlier chest type disappears when
        // the new type has no text.
        SetVisible(m_chestText, !look.chestText.empty());
        if (!look.chestText.empty()) {
            SetLocalisedText(m_chestText.Get(), look.chestText);
            m_chestText->SetColor(look.textColor);
            m_chestText->SetStrokeColor(look.textOutline);
        }
    }
}

} // namespace vusk::game
