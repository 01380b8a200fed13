#pragma once

#include "engine/content/Asset.h"
#include "engine/render/Sprite.h"
#include "game/app/data/Database.h"
#include "game/app/data/ResourcesObject.h"

namespace vusk::game {

/// The look that every kind of collectable has: the figure that a room or a raid shows, and its three pictures (the
/// round portrait of room panels, the portrait of cards and the full-size picture of reveals). Each kind's visual
/// table adds what it needs.
///
/// A missing piece is logged as a warning each time it is asked for, and answered as null.
class ACollectableVisualDefinition : public DatabaseDefinition {
public:
    static void Describe(engine::Type<ACollectableVisualDefinition>& type);

    std::string ID() const override { return m_definitionId; }

    /// The figure's template, loaded when first asked for; null when the row names none.
    engine::Node* Template() const;
    const ResourcesObject& TemplateResource() const { return m_templateResource; }
    const engine::Asset<engine::Sprite>& RoundPortraitSprite() const;
    const engine::Asset<engine::Sprite>& PortraitSprite() const;
    const engine::Asset<engine::Sprite>& FullSizeSprite() const;

protected:
    void WarnIfMissing(bool missing, std::string_view warning) const;

private:
    std::string m_definitionId;
    ResourcesObject m_templateResource;
    engine::Asset<engine::Sprite> m_roundPortraitSprite;
    engine::Asset<engine::Sprite> m_portraitSprite;
    engine::Asset<engine::Sprite> m_fullSizeSprite;
};

} // namespace vusk::game
