#pragma once

#include "engine/scene/Component.h"

namespace vusk::Vorlan {

/// Types the text beside it out, ten characters a second, and when all is shown begins again from nothing. It needs a
/// LimitVisibleCharacters beside it. The pause at the end lasts as long as the tags would take to type.
class Typewriter final : public engine::Component {
public:
    static constexpr float CHARACTERS_PER_SECOND = 10;

    void OnUpdate() override;

private:
    /// Of the text as written, tags included.
    int WrittenLength() const;

    float m_timer = 0;
};

} // namespace vusk::Vorlan
