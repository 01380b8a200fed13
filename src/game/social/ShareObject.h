#pragma once

#include "engine/animation/AnimatorId.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Component.h"
#include "game/collectables/CollectableTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::engine {
class Texture;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// The base of a share card: the picture of one collectable that the player shares, drawn by the share camera. It
/// knows its texts, its rarity, and the picture last taken of it.
class ShareObject : public engine::Component {
public:
    static void Describe(engine::Type<ShareObject>& type);

    const std::string& TitleKey() const { return m_titleKey; }
    const std::vector<std::string>& MessageKeys() const { return m_messageKeys; }
    /// One of the message keys, each as likely; empty when there are none.
    std::string RandomMessageKey() const;

    const std::string& Title() const { return m_title; }
    const std::string& Message() const { return m_message; }
    game::Rarity Rarity() const { return m_objectRarity; }
    const std::shared_ptr<engine::Bitmap>& Screenshot() const { return m_screenshot; }

    /// Keeps a copy of what the render target holds now.
    void CaptureScreen(const engine::Texture& renderTexture);
    /// Draws the cameras and copies what the target then holds, opaque.
    static engine::Bitmap RenderTextureToTexture2D(const engine::Texture& renderTexture);

    /// Puts the collectable's figure in the card. The pose of the detail screen is not applied: the figure keeps its
    /// own animation, so that a tap can play its attack.
    virtual void CreateVisual(engine::AnimatorId animNameHash, float animNormalisedTime) = 0;
    /// The card's answer to a tap on its picture.
    virtual void OnClicked() = 0;

protected:
    /// The card's message with the item's name, and its title.
    void ResolveTexts(const std::string& itemName);

    std::string m_titleKey;
    std::vector<std::string> m_messageKeys;
    engine::Ref<Vorlan::SmartText> m_titleText;
    engine::Ref<Vorlan::SmartText> m_messageText;
    std::string m_title;
    std::string m_message;
    game::Rarity m_objectRarity{};
    std::shared_ptr<engine::Bitmap> m_screenshot;
};

} // namespace vusk::game
