/*
 * Turns a place number into a localised title and puts it in the popup's header, with Initialize
 * getting the text from PlaceText.
 */
#include "game/pvp/hub/SchoolRankPopup.h"

#include "engine/content/Type.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void SchoolRankPopup::Describe(engine::Type<SchoolRankPopup>& type) {
    type.Base<Popup>().Field("header", &SchoolRankPopup::m_header);
}

std::string SchoolRankPopup::PlaceText(int rankReward) {
    // The key carries only the ending: 2 picks PVP_PLACE_ND, while 4 matches no case and keeps
    // this one.
    const char* key = "PVP_PLACE_TH";
    switch (rankReward) {
    case 1: key = "PVP_PLACE_ST"; break;
    case 2: key = "PVP_PLACE_ND"; break;
    case 3: key = "PVP_PLACE_RD"; break;
    default: break;
    }
    return Vorlan::Localisation::TranslateWithParameter(key, {rankReward});
}

void SchoolRankPopup::Initialize(int rankReward) {
    UIExtensions::SetText(m_header.Get(), PlaceText(rankReward));
}

} // namespace vusk::game
