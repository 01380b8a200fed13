/*
 * Resolves a template name held in a data row, either to the template itself or to a copy under a
 * parent. The name is checked once while the row is read, and looked up again on each load.
 */
#include "game/app/data/ResourcesObject.h"

#include "engine/content/Content.h"

namespace vusk::game {

engine::Node* ResourcesObject::Load() const {
    // Looking for the document first gives null for an unknown name, without calling LoadTemplate.
    const bool exists = IsValid() && engine::Content::FindDocument("templates/" + ResourcePath);
    return exists ? &engine::LoadTemplate(ResourcePath) : nullptr;
}

engine::Node* GameResourcesObject::Instantiate(const ResourcesObject& resourcesObject, engine::Node* parent) {
    const engine::Node* original = resourcesObject.Load();
    return original ? &engine::Instantiate(*original, parent) : nullptr;
}

} // namespace vusk::game

namespace vusk::engine {

void Codec<game::ResourcesObject>::Read(game::ResourcesObject& value, const ContentValue& written, const ReadContext&) {
    value.ResourcePath = written.Text();
    // An empty name passes and means that the row has no template.
    if (value.IsValid() && !Content::Written().Read("templates/" + value.ResourcePath + ".yaml")) {
        written.Fail("there is no template '" + value.ResourcePath + "'");
    }
}

} // namespace vusk::engine
