/*
 * Shows more characters of the text as time passes, and starts the timer afresh once the count
 * exceeds the written length.
 */
#include "vorlan/ui/text/Typewriter.h"

#include "base/Utf8.h"
#include "engine/Time.h"
#include "engine/canvas/text/Text.h"
#include "vorlan/ui/text/LimitVisibleCharacters.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::Vorlan {

void Typewriter::OnUpdate() {
    m_timer += engine::Time::Delta();
    const auto count = static_cast<int>(m_timer * CHARACTERS_PER_SECOND);
    // A text of 20 characters starts again at the count of 21, after about 2.1 seconds; that frame
    // leaves the limit as it was.
    if (count > WrittenLength()) {
        m_timer = 0;
    } else if (auto* limit = GetComponent<LimitVisibleCharacters>()) {
        limit->SetVisibleCharacterCount(count);
    }
}

int Typewriter::WrittenLength() const {
    const std::string* written = nullptr;
    if (const auto* text = GetComponent<engine::Text>()) {
        written = &text->GetText();
    } else if (const auto* smartText = GetComponent<SmartText>()) {
        written = &smartText->GetText();
    }
    if (!written) {
        return 0;
    }
    int length = 0;
    // DecodeUtf8 moves the offset on, so this counts code points, not bytes.
    for (std::size_t offset = 0; offset < written->size(); ++length) {
        DecodeUtf8(*written, offset);
    }
    return length;
}

} // namespace vusk::Vorlan
