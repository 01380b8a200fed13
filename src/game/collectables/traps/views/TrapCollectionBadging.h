#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class BadgeUI;
class TrapManager;

/// The count of new traps on the way into the collection, once the collection can be opened at all. It reads the
/// BadgeUI on its own node.
class TrapCollectionBadging final : public engine::Component {
public:
    void Refresh();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<BadgeUI> m_badge;
    engine::Ref<TrapManager> m_manager;
};

} // namespace vusk::game
