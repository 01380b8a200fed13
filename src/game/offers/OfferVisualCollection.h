#pragma once

#include "base/Enum.h"
#include "game/app/data/Database.h"
#include "game/app/data/ResourcesObject.h"

#include <string>

namespace vusk::engine {
class Node;
}

namespace vusk::game {

VUSK_ENUM(OfferVisualTag, None = 0, Chest = 1, Monster = 2);
VUSK_FLAGS(OfferVisualTag);

/// One look of an offer: a popup, an icon or a store item template, by the identifier that an offer event names.
class OfferVisualDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<OfferVisualDefinition>& type);

    std::string ID() const override { return m_id; }
    /// Loaded when first asked for; null, with a warning, when the row names no template.
    engine::Node* Template() const;
    OfferVisualTag Tags() const { return m_tags; }

private:
    std::string m_id;
    ResourcesObject m_templateResource;
    OfferVisualTag m_tags = OfferVisualTag::None;
};

/// The looks of offers by identifier.
class OfferVisualCollection final : public SerializableDatabase<OfferVisualDefinition> {
public:
    /// The first look with that identifier, or null.
    std::shared_ptr<const OfferVisualDefinition> FindVisualDefinition(std::string_view id) const {
        return GetDefinitionByStringId(id, false);
    }
    static bool MatchID(const OfferVisualDefinition& def, std::string_view id) { return def.ID() == id; }
    static bool SortBy(const OfferVisualDefinition& a, const OfferVisualDefinition& b) { return a.ID() < b.ID(); }
};

} // namespace vusk::game
