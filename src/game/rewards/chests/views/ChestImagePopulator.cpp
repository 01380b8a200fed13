/*
 * Switches the listed chest pictures on or off in one pass, by comparing each entry's kind with
 * the requested one.
 */
#include "game/rewards/chests/views/ChestImagePopulator.h"

#include "engine/canvas/Image.h"
#include "game/ui/widgets/UIExtensions.h"

namespace vusk::game {

void ChestImagePopulator::ChestImage::Describe(engine::Type<ChestImage>& type) {
    type.Field("type", &ChestImage::Type).Field("image", &ChestImage::Image);
}

void ChestImagePopulator::Describe(engine::Type<ChestImagePopulator>& type) {
    type.Field("images", &ChestImagePopulator::m_images);
}

void ChestImagePopulator::SetChest(ChestType type) {
    for (const ChestImage& entry : m_images) {
        // A type with no entry leaves every listed picture hidden, and entries that share a type
        // show together.
        UIExtensions::SetVisible(entry.Image, entry.Type == type);
    }
}

} // namespace vusk::game
