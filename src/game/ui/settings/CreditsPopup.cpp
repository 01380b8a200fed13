/*
 * Builds one text line per row of the credits table, in table order, when the popup is enabled.
 * Each row picks one of two templates by its type, is copied into the container and gets its text,
 * which is either a translation or the row's own name. The finished lines are kept, and their
 * presence stops a second build.
 */
#include "game/ui/settings/CreditsPopup.h"

#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/ui/settings/CreditsEntry.h"
#include "game/ui/settings/CreditsManager.h"
#include "vorlan/localisation/Localisation.h"

#include <map>

namespace vusk::game {
namespace {

using Vorlan::Localisation;
using Type = CreditsDefinition::Type;

/// Titles that every language has words for. Any other title is a name, and shown as it stands.
const std::map<std::string, std::string, std::less<>> TRANSLATED_TITLES = {
    {"Development Team", "CREDITS_DEVELOPMENT_TEAM"},
    {"Support and Publishing", "CREDITS_SUPPORT_PUBLISHING"},
    {"Special Thanks", "CREDITS_SPECIAL_THANKS"},
    {"Management", "CREDITS_MANAGEMENT"},
};

std::string TextOf(const CreditsDefinition& row) {
    if (row.CreditsType() == Type::Copyright) {
        return Localisation::Translate("CREDITS_COPYRIGHT");
    }
    if (row.CreditsType() == Type::Title) {
        // The match is exact, including case: "Management" is translated through
        // CREDITS_MANAGEMENT, while "management" would be shown as written.
        if (const auto title = TRANSLATED_TITLES.find(row.CreditsName()); title != TRANSLATED_TITLES.end()) {
            return Localisation::Translate(title->second);
        }
    }
    return row.CreditsName();
}

} // namespace

void CreditsPopup::Describe(engine::Type<CreditsPopup>& type) {
    type.Base<Popup>()
        .Field("titleTemplate", &CreditsPopup::m_titleTemplate)
        .Field("nameTemplate", &CreditsPopup::m_nameTemplate)
        .Field("container", &CreditsPopup::m_container);
}

void CreditsPopup::OnEnable() {
    const auto manager = ManagerCollection::Get<CreditsManager>();
    // Enabling the popup again must not list everything twice. If the table was not there yet,
    // m_lines is still empty, so the next enable tries again.
    if (!manager || !manager->Credits() || !m_lines.empty()) {
        return;
    }
    for (const auto& row : *manager->Credits()) {
        AddLine(*row);
    }
}

void CreditsPopup::AddLine(const CreditsDefinition& row) {
    const CreditsEntry& style = row.CreditsType() == Type::Title ? *m_titleTemplate : *m_nameTemplate;
    CreditsEntry& line = engine::Instantiate(style, m_container.Get());
    // Makes the line show even when its template is kept inactive.
    line.GetNode().SetActive(true);
    line.Populate(TextOf(row));
    m_lines.emplace_back(line);
}

} // namespace vusk::game
