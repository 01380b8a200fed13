/*
 * Fetches the credits table through whatever loader it is given, and can check that the table and
 * the translations it relies on exist.
 */
#include "game/ui/settings/CreditsManager.h"

#include "game/app/data/DataLoaders.h"
#include "vorlan/localisation/LocalisationKey.h"

namespace vusk::game {
namespace {

constexpr std::string_view TABLE = "Data/CreditsDatabase";

} // namespace

void CreditsManager::LoadData(IDataLoader& loader) {
    loader.Load(TABLE, m_credits);
}

void CreditsManager::CheckContent() const {
    // Reads its own copy, so the check works without LoadData having run and leaves m_credits
    // untouched.
    const auto credits = ResourceDataLoader().Load<CreditsDatabase>(TABLE);
    if (!credits || credits->Count() == 0) {
        throw std::runtime_error("The credits have no lines");
    }
    // The popup translates these whenever the table has such lines.
    for (const char* key : {"CREDITS_COPYRIGHT", "CREDITS_DEVELOPMENT_TEAM", "CREDITS_SUPPORT_PUBLISHING",
                            "CREDITS_SPECIAL_THANKS", "CREDITS_MANAGEMENT"}) {
        Vorlan::RequireTranslation(key);
    }
}

} // namespace vusk::game
