#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class BadgeUI;

/// The badge that counts the new spell cards not yet seen in the collection, on the collection's card tab.
class SpellCardCollectionBadging final : public engine::Component {
public:
    static void Describe(engine::Type<SpellCardCollectionBadging>& type);

    void Refresh();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<BadgeUI> m_badge;
};

} // namespace vusk::game
