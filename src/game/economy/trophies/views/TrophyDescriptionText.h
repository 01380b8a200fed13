#pragma once

#include "engine/scene/Component.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// Writes what the trophy of the location on screen multiplies its gold by into its text's one parameter, each time
/// it is shown.
class TrophyDescriptionText final : public engine::Component {
public:
    static void Describe(engine::Type<TrophyDescriptionText>& type);

private:
    void OnEnable() override;

    engine::Ref<Vorlan::SmartText> m_descriptionText;
};

} // namespace vusk::game
