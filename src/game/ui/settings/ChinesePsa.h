#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// The notice that some regions require on the loading screen. It decides once, as the platform's services start,
/// whether to show its text; if it wakes after that, it leaves the text as the scene has it.
class ChinesePsa final : public engine::Component {
public:
    static void Describe(engine::Type<ChinesePsa>& type);

    void OnUpdate() override;

private:
    engine::Ref<engine::Node> m_text;
    bool m_isInitialised = false;
};

} // namespace vusk::game
