#include "game/spells/visuals/SpellVisualsData.h"

#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

void SpellVisualsData::Describe(engine::Type<SpellVisualsData>& type) {
    type.Field("id", &SpellVisualsData::m_id)
        .Field("spellIcon", &SpellVisualsData::m_spellIcon)
        .Field("templates", &SpellVisualsData::m_templates);
}

engine::Asset<engine::Sprite> SpellVisualsData::SpellIcon() const {
    if (!m_spellIcon) {
        Vorlan::ZVKLog::Warning("Missing sprite for spell {0}", m_id);
    }
    return m_spellIcon;
}

void SpellVisualsData::Check() const {
    Require(!m_id.empty(), "a spell visuals row needs the id of its effect or spell");
    for (const SpellVisualTemplateData& data : m_templates) {
        Require(data.Template.IsValid(), "every look of a spell names the template it copies");
        Require(data.Trigger != SpellVisualTriggers::Invalid, "every look of a spell names the moment it shows");
        // A running effect fires this trigger on every frame; only its targets, which each take the effect once,
        // keep that from making a fresh copy each time.
        Require(data.Trigger != SpellVisualTriggers::ApplyEffect || data.Target == SpellVisualTargets::Targets,
                "a look shown when an effect is applied goes on the effect's targets (ApplyEffect needs Targets); use "
                "ApplyEffect_Once for rooms and casters");
        // The speed of rooms is renewed on every frame of its running effect, and says so each time.
        Require(data.Trigger != SpellVisualTriggers::GoldSpeedBoost,
                "a look on GoldSpeedBoost would be copied on every frame; show a speed effect with ApplyEffect_Once");
    }
}

} // namespace vusk::game
