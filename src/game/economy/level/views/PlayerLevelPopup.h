#pragma once

#include "game/ui/Popup.h"
#include "game/ui/scroll/ScrollRectContentPopulator.h"

namespace vusk::game {

class ScrollRectContentLayout;

/// Fills the rows of the perk list: the highest perk first, down to the first.
class PlayerLevelPerkListPopulator final : public ScrollRectContentPopulator {
public:
    void SetPlayerLevel(int viewedLevel, int level, int firstPerkIndex);
    void PopulateChild(engine::Node& child, int index) override;

private:
    int m_viewedPlayerLevel = 0;
    int m_currentPlayerLevel = 0;
    int m_firstPerkIndex = 0;
};

/// The perks of the player's levels: every unlocked one and the next locked one, the highest at the top. A perk
/// unlocked since the list was last opened carries a badge, once.
class PlayerLevelPopup final : public Popup {
public:
    static void Describe(engine::Type<PlayerLevelPopup>& type);

    void Populate();
    void Close() override;

private:
    void OnCreate() override;
    void OnEnable() override { Populate(); }

    engine::Ref<ScrollRectContentLayout> m_scrollContent;
    engine::Ref<PlayerLevelPerkListPopulator> m_populator;
    engine::Ref<engine::Node> m_badge;
};

} // namespace vusk::game
