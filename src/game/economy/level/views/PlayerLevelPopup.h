#pragma once

#include "engine/canvas/RectTransform.h"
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
    /// The panel is as tall as the scene makes it for a long list, which then scrolls; a list of a few rows gets a
    /// panel no taller than its rows, so that no empty frame hangs below them.
    void FitPanelToRows();

    engine::Ref<ScrollRectContentLayout> m_scrollContent;
    engine::Ref<PlayerLevelPerkListPopulator> m_populator;
    engine::Ref<engine::Node> m_badge;
    engine::Ref<engine::RectTransform> m_panel;
    engine::Ref<engine::RectTransform> m_body;
    float m_fullPanelHeight = -1;
};

} // namespace vusk::game
