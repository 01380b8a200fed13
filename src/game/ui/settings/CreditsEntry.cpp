/*
 * Puts the string of a credits line into its text widget and reads it back, giving an empty string
 * when no widget is set.
 */
#include "game/ui/settings/CreditsEntry.h"

#include "engine/content/Type.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void CreditsEntry::Describe(engine::Type<CreditsEntry>& type) {
    type.Field("text", &CreditsEntry::m_text);
}

void CreditsEntry::Populate(std::string_view text) {
    UIExtensions::SetText(m_text.Get(), text);
}

std::string CreditsEntry::Text() const {
    return m_text ? std::string(m_text->GetText()) : std::string();
}

} // namespace vusk::game
