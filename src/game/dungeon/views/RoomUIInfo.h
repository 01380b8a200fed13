#pragma once

#include "engine/scene/Component.h"

namespace vusk::engine {
class Image;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class CurrencyGenerator;

/// A bought room's count of levels, a bar from this level's first count to the next level's, and its stars.
class RoomUIInfo final : public engine::Component {
public:
    /// One star: its lit part shows while the room has that many stars.
    struct Pip {
        static void Describe(engine::Type<Pip>& type);

        engine::Node* Top() const { return top.Get(); }

        engine::Ref<engine::Node> top;
    };

    static void Describe(engine::Type<RoomUIInfo>& type);

    void Initialise(CurrencyGenerator& generator) { m_generator = &generator; }
    void EnableUI(bool enabled);
    void SetLevelVisibility(bool visible);
    void Refresh();
    void RefreshLevel();
    void RefreshRarity();

private:
    engine::Ref<engine::Node> m_contentParent;
    engine::Ref<engine::Node> m_levelGroup;
    engine::Ref<Vorlan::SmartText> m_count;
    engine::Ref<engine::Image> m_countSlider;
    std::vector<Pip> m_pips;
    CurrencyGenerator* m_generator = nullptr;
};

} // namespace vusk::game
