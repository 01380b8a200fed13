#pragma once

#include "engine/content/Asset.h"
#include "engine/render/Sprite.h"
#include "game/app/data/Database.h"
#include "game/spells/visuals/SpellVisualTemplateData.h"

#include <vector>

namespace vusk::game {

/// The looks of one spell effect, or of a whole spell: a row of the spell visuals table, keyed by the id of the
/// effect row or the spell row. Its icon stands for the spell in lists.
class SpellVisualsData final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<SpellVisualsData>& type);

    std::string ID() const override { return m_id; }
    /// Null, with a warning, when the row names none.
    engine::Asset<engine::Sprite> SpellIcon() const;
    const std::vector<SpellVisualTemplateData>& Templates() const { return m_templates; }

    /// For the content check: throws when a template would pile up copies or could never be placed.
    void Check() const;

private:
    std::string m_id;
    engine::Asset<engine::Sprite> m_spellIcon;
    std::vector<SpellVisualTemplateData> m_templates;
};

/// The spell visuals table, looked up by id.
using SpellVisualCollection = SerializableDatabase<SpellVisualsData>;

} // namespace vusk::game
