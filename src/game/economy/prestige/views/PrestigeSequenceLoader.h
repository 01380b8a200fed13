#pragma once

#include "engine/scene/Component.h"
#include "game/economy/prestige/PrestigeVisualDatabase.h"

namespace vusk::engine {
class Image;
}

namespace vusk::game {

/// Fills the prestige screen with one way of showing the sequence: its art in three places and its two scrolls.
/// It keeps that way for the life of the screen.
class PrestigeSequenceLoader final : public engine::Component {
public:
    static void Describe(engine::Type<PrestigeSequenceLoader>& type);

    /// Once: the first way of that type, or any for Unknown or a type that has none.
    void Load(PrestigeType type);
    void UnLoad() {}
    const PrestigeVisualDefinition* GetPrestige(PrestigeType type) const;

    bool IsLoaded() const { return m_loaded; }
    /// Null before loading, or when there is no way at all.
    const PrestigeVisualDefinition* CurrentPrestige() const { return m_currentPrestige; }

private:
    void OnCreate() override;
    void Place(const std::string& templateName, const engine::Ref<engine::Node>& container);

    engine::Ref<engine::Node> m_sequenceContainer;
    engine::Ref<engine::Node> m_bartContainer;
    engine::Ref<engine::Node> m_scrollTopContainer;
    engine::Ref<engine::Image> m_scrollImage;
    engine::Ref<engine::Image> m_scrollStampedImage;
    const PrestigeVisualDatabase* m_database = nullptr;
    const PrestigeVisualDefinition* m_currentPrestige = nullptr;
    bool m_loaded = false;
};

} // namespace vusk::game
