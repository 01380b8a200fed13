/*
 * Describes an offer's visual entry to the engine's type system and loads its template on demand.
 */
#include "game/offers/OfferVisualCollection.h"

#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

void OfferVisualDefinition::Describe(engine::Type<OfferVisualDefinition>& type) {
    type.Field("id", &OfferVisualDefinition::m_id)
        .Field("templateResource", &OfferVisualDefinition::m_templateResource)
        .Field("tags", &OfferVisualDefinition::m_tags);
}

// Callers must expect null: an invalid resource gives a warning with the entry's id.
engine::Node* OfferVisualDefinition::Template() const {
    if (!m_templateResource.IsValid()) {
        Vorlan::ZVKLog::Warning("Missing template for offer visual definition " + m_id);
        return nullptr;
    }
    return m_templateResource.Load();
}

} // namespace vusk::game
