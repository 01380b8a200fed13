/*
 * Adds the text widget, its fades and the other text components to the caller's type registry,
 * which has to know a type before content can name it.
 */
#include "vorlan/ui/text/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "vorlan/ui/text/BetterOutline.h"
#include "vorlan/ui/text/LimitVisibleCharacters.h"
#include "vorlan/ui/text/SmartText.h"
#include "vorlan/ui/text/SmartTextScaleFadeFX.h"
#include "vorlan/ui/text/SmartTextSlideFadeFX.h"
#include "vorlan/ui/text/TextGlow.h"
#include "vorlan/ui/text/Typewriter.h"

namespace vusk::Vorlan {

void RegisterTextTypes(engine::TypeRegistry& types) {
    types.Add<SmartText>();
    types.Add<SmartTextFadeFX, SmartTextScaleFadeFX, SmartTextSlideFadeFX>();
    types.Add<TextGlow, BetterOutline, LimitVisibleCharacters, Typewriter>();
}

} // namespace vusk::Vorlan
