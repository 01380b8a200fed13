/*
 * Binds the members of the popup and screen records to the field names under which the engine's
 * type description reaches them, one Describe for each record.
 */
#include "game/ui/PopupName.h"

namespace vusk::game {

void PopupName::Describe(engine::Type<PopupName>& type) {
    type.Field("name", &PopupName::name)
        .Field("type", &PopupName::type)
        .Field("uiState", &PopupName::uiState)
        .Field("sorting", &PopupName::sorting)
        .Field("isOpaque", &PopupName::isOpaque);
}

void ScreenName::Describe(engine::Type<ScreenName>& type) {
    type.Field("name", &ScreenName::name).Field("type", &ScreenName::type);
}

} // namespace vusk::game
