#include "game/pvp/views/PlayerNames.h"

#include "vorlan/localisation/Localisation.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game::PlayerNames {

std::string OwnPvPName(std::string_view defaultKey) {
    std::string name = Vorlan::KeyValueStorage::GetValue<std::string>(PVP_NAME_KEY, "");
    return name.empty() ? Vorlan::Localisation::Translate(defaultKey) : name;
}

void Show(Vorlan::SmartText* widget, const std::string& name) {
    if (widget) {
        widget->SetRichText(false);
        widget->SetText(name);
    }
}

} // namespace vusk::game::PlayerNames
