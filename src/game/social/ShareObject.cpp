/*
 * Holds what the share cards have in common: it picks and translates their texts and takes their
 * picture. ResolveTexts stores the strings as well as showing them, so Title and Message return
 * what the card displays.
 */
#include "game/social/ShareObject.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/content/Type.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void ShareObject::Describe(engine::Type<ShareObject>& type) {
    type.Base<engine::Component>()
        .Field("titleKey", &ShareObject::m_titleKey)
        .Field("messageKeys", &ShareObject::m_messageKeys)
        .Field("titleText", &ShareObject::m_titleText)
        .Field("messageText", &ShareObject::m_messageText);
}

std::string ShareObject::RandomMessageKey() const {
    if (m_messageKeys.empty()) {
        return {};
    }
    // The upper bound has to be exclusive: three keys give Range(0, 3) and an index from 0 to 2.
    const int index = engine::GameRandom().Range(0, static_cast<int>(m_messageKeys.size()));
    return m_messageKeys[static_cast<std::size_t>(index)];
}

void ShareObject::ResolveTexts(const std::string& itemName) {
    // Drawn once per call and kept in m_message, so the wording stays the same until the texts are
    // resolved again.
    const std::string messageKey = RandomMessageKey();
    m_message =
        messageKey.empty() ? std::string() : Vorlan::Localisation::TranslateWithParameter(messageKey, {itemName});
    m_title = Vorlan::Localisation::Translate(m_titleKey);
    if (m_titleText) {
        m_titleText->SetText(m_title);
    }
    if (m_messageText) {
        m_messageText->SetText(m_message);
    }
}

void ShareObject::CaptureScreen(const engine::Texture& renderTexture) {
    // A new bitmap is made each time, so whoever holds the previous screenshot keeps it unchanged.
    m_screenshot = std::make_shared<engine::Bitmap>(RenderTextureToTexture2D(renderTexture));
}

engine::Bitmap ShareObject::RenderTextureToTexture2D(const engine::Texture& renderTexture) {
    engine::Bitmap picture = engine::Global<engine::RenderSystem>().Read(renderTexture);
    // Pixels are four bytes with alpha last, so two pixels have theirs at 3 and 7.
    for (std::size_t alpha = 3; alpha < picture.bytes.size(); alpha += 4) {
        picture.bytes[alpha] = 255;
    }
    return picture;
}

} // namespace vusk::game
