/*
 * Dresses the prestige screen by choosing one visual definition and placing its content in the
 * scene. OnCreate takes the database from the prestige manager; Load then picks a definition
 * through GetPrestige, has Place instantiate its three templates, and swaps the two scroll
 * sprites. Load therefore has to run after OnCreate, and its first call settles the choice.
 */
#include "game/economy/prestige/views/PrestigeSequenceLoader.h"

#include "engine/Diagnostics.h"
#include "engine/canvas/Image.h"
#include "engine/content/ContentValue.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/prestige/PrestigeManager.h"

namespace vusk::game {

void PrestigeSequenceLoader::Describe(engine::Type<PrestigeSequenceLoader>& type) {
    using Loader = PrestigeSequenceLoader;
    type.Field("sequenceContainer", &Loader::m_sequenceContainer)
        .Field("barbContainer", &Loader::m_bartContainer)
        .Field("scrollTopContainer", &Loader::m_scrollTopContainer)
        .Field("scrollImage", &Loader::m_scrollImage)
        .Field("scrollStampedImage", &Loader::m_scrollStampedImage);
}

void PrestigeSequenceLoader::OnCreate() {
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        m_database = &prestige->VisualDatabase();
    }
}

const PrestigeVisualDefinition* PrestigeSequenceLoader::GetPrestige(PrestigeType type) const {
    // Without a database the answer is null, and Load then leaves the containers and scrolls as
    // they were.
    if (!m_database) {
        return nullptr;
    }
    // Unknown skips the lookup, so it and a type without a definition both end at the random pick
    // below.
    const PrestigeVisualDefinition* found = type == PrestigeType::Unknown ? nullptr : m_database->GetDefinition(type);
    return found ? found : m_database->GetRandomDefinition();
}

void PrestigeSequenceLoader::Place(const std::string& templateName, const engine::Ref<engine::Node>& container) {
    if (templateName.empty() || !container) {
        return;
    }
    // A template that raises a content error is logged and passed over, so the remaining places
    // are still filled.
    try {
        engine::Instantiate(engine::LoadTemplate(templateName), container.Get());
    } catch (const engine::ContentError& error) {
        engine::LogWarning(error.what());
    }
}

void PrestigeSequenceLoader::Load(PrestigeType type) {
    if (m_loaded) {
        return;
    }
    m_currentPrestige = GetPrestige(type);
    if (m_currentPrestige) {
        Place(m_currentPrestige->sequenceResource, m_sequenceContainer);
        Place(m_currentPrestige->barbResource, m_bartContainer);
        Place(m_currentPrestige->scrollTopResource, m_scrollTopContainer);
        if (m_scrollImage && !m_currentPrestige->scrollSprite.empty()) {
            m_scrollImage->SetSprite(engine::Sprite::LoadAsset(m_currentPrestige->scrollSprite));
        }
        if (m_scrollStampedImage && !m_currentPrestige->scrollStampedSprite.empty()) {
            m_scrollStampedImage->SetSprite(engine::Sprite::LoadAsset(m_currentPrestige->scrollStampedSprite));
        }
    }
    // Set even when no definition was found, so a later call does not try again.
    m_loaded = true;
}

} // namespace vusk::game
