#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/PopupType.h"
#include "vorlan/tessix/services/User.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// A label with the player's raider name, or an invitation to choose one; a tap opens the name entry. The name is
/// shown as the plain text it is, never read as markup.
class PVPPlayerNamePopulator final : public engine::Component {
public:
    static void Describe(engine::Type<PVPPlayerNamePopulator>& type);

    void RefreshName();
    void OnNameClicked();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnPopupClosed(PopupType type);
    void OnUserModified(const Vorlan::Tessix::UserRef& user);

    engine::Ref<Vorlan::SmartText> m_nameText;
};

} // namespace vusk::game
