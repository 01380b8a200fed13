/*
 * Holds the look of a collectable and hands out its parts, logging a warning when one is absent. A
 * warning stops nothing: the getter still returns what it has, so callers must cope with null.
 */
#include "game/collectables/ACollectableVisualDefinition.h"

#include "base/Format.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

void ACollectableVisualDefinition::Describe(engine::Type<ACollectableVisualDefinition>& type) {
    using Row = ACollectableVisualDefinition;
    type.Field("definitionId", &Row::m_definitionId)
        .Field("templateResource", &Row::m_templateResource)
        .Field("roundPortraitSprite", &Row::m_roundPortraitSprite)
        .Field("portraitSprite", &Row::m_portraitSprite)
        .Field("fullSizeSprite", &Row::m_fullSizeSprite);
}

// The id takes the place of {0} in the text, so a row named rare_orc is logged as "visual
// definition rare_orc".
void ACollectableVisualDefinition::WarnIfMissing(bool missing, std::string_view warning) const {
    if (missing) {
        Vorlan::ZVKLog::Warning(Format(warning, m_definitionId));
    }
}

engine::Node* ACollectableVisualDefinition::Template() const {
    // This tests only whether the row names a resource; a named one that fails to load is not
    // reported here.
    WarnIfMissing(!m_templateResource.IsValid(), "Missing object template for visual definition {0}");
    return m_templateResource.Load();
}

// The reference is to the definition's own member, so it lasts no longer than the definition.
const engine::Asset<engine::Sprite>& ACollectableVisualDefinition::RoundPortraitSprite() const {
    WarnIfMissing(!m_roundPortraitSprite, "Missing portrait sprite for visual definition {0}");
    return m_roundPortraitSprite;
}

const engine::Asset<engine::Sprite>& ACollectableVisualDefinition::PortraitSprite() const {
    WarnIfMissing(!m_portraitSprite, "Missing portrait sprite for visual definition {0}");
    return m_portraitSprite;
}

const engine::Asset<engine::Sprite>& ACollectableVisualDefinition::FullSizeSprite() const {
    WarnIfMissing(!m_fullSizeSprite, "Missing full size sprite for visual definition {0}");
    return m_fullSizeSprite;
}

} // namespace vusk::game
