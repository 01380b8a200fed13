#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace vusk::engine {
class Image;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Trap;

/// A trap's name, portrait, level and line of flavour, on a card or a panel. With no trap, or one not owned, it shows
/// the unrevealed look: "???" and the unknown portrait. Every widget is optional.
///
/// It keeps the trap it shows (the trap manager owns it) and the level it last drew, so that a level-up can be
/// revealed at the moment the animation chooses.
class TrapFrameDisplay final : public engine::Component {
public:
    static void Describe(engine::Type<TrapFrameDisplay>& type);

    /// `levelDisplay` -1 shows the trap's own level; with `isLevelUp`, the frame waits to be redrawn.
    void SetTrap(std::shared_ptr<Trap> trap, int levelDisplay, bool isLevelUp);
    void RefreshDisplay();
    void DisplayUnknownTrap();

    int LastKnownLevel() const { return m_lastKnownLevel; }
    bool IsUnknown() const { return m_isUnknown; }

private:
    engine::Ref<Vorlan::SmartText> m_name;
    engine::Ref<Vorlan::SmartText> m_description;
    engine::Ref<Vorlan::SmartText> m_trapLevel;
    engine::Ref<engine::Node> m_levelLabel;
    engine::Ref<engine::Image> m_portrait;
    engine::Ref<engine::Node> m_unknownPortrait;
    bool m_isUnknown = false;
    std::shared_ptr<Trap> m_trap;
    int m_lastKnownLevel = -1;
};

} // namespace vusk::game
