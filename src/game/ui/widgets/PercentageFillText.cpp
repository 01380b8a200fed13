/*
 * Writes a value that is already in percent, without scaling it: 12.5 gives "12.5%", 0.5 gives
 * "0.5%".
 */
#include "game/ui/widgets/PercentageFillText.h"

#include "base/Culture.h"
#include "base/Format.h"
#include "engine/canvas/text/Text.h"
#include "game/ui/widgets/UIExtensions.h"

namespace vusk::game {

void PercentageFillText::SetValue(float value) const {
    UIExtensions::SetText(GetComponent<engine::Text>(), FormatValue(value, "G", Culture::Device()) + "%");
}

} // namespace vusk::game
