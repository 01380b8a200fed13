/*
 * Declares a component that hands a credits line's string to one referenced text widget and can
 * return a copy of it.
 */
#pragma once

#include "engine/scene/Component.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// One line of the credits.
class CreditsEntry final : public engine::Component {
public:
    static void Describe(engine::Type<CreditsEntry>& type);

    void Populate(std::string_view text);
    std::string Text() const;

private:
    engine::Ref<Vorlan::SmartText> m_text;
};

} // namespace vusk::game
