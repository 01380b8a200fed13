/*
 * Binds the content field names of one look to its members. Names need not match: "castSound"
 * fills SpellCastSound. Fields with defaults keep them in the struct.
 */
#include "game/spells/visuals/SpellVisualTemplateData.h"

namespace vusk::game {

void SpellVisualTemplateData::Describe(engine::Type<SpellVisualTemplateData>& type) {
    using Data = SpellVisualTemplateData;
    type.Field("template", &Data::Template)
        .Field("ui", &Data::UI)
        .Field("target", &Data::Target)
        .Field("trigger", &Data::Trigger)
        .Field("allowMultiplePerCaster", &Data::AllowMultiplePerCaster)
        .Field("canBeFlipped", &Data::CanBeFlipped)
        .Field("castSound", &Data::SpellCastSound);
}

} // namespace vusk::game
