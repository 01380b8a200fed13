/*
 * Runs the perk list popup. Populate works out how many perks to list, hands the levels to the
 * list populator, marks the current level as viewed and has the scroll content rebuild its rows.
 * PopulateChild turns a row number into a perk and fills the item. At the end the panel is shrunk
 * to fit a short list.
 */
#include "game/economy/level/views/PlayerLevelPopup.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/economy/level/views/PlayerLevelPerkListItem.h"
#include "game/offers/SubscriptionManager.h"
#include "game/ui/scroll/ScrollRectContentLayout.h"
#include "game/ui/widgets/UIExtensions.h"

#include <algorithm>

namespace vusk::game {

void PlayerLevelPerkListPopulator::SetPlayerLevel(int viewedLevel, int level, int firstPerkIndex) {
    m_viewedPlayerLevel = viewedLevel;
    m_currentPlayerLevel = level;
    m_firstPerkIndex = firstPerkIndex;
}

void PlayerLevelPerkListPopulator::PopulateChild(engine::Node& child, int index) {
    auto* item = child.GetComponent<PlayerLevelPerkListItem>();
    const auto level = ManagerCollection::Get<PlayerLevel>();
    // Rows run against the perk order: with m_firstPerkIndex = 3, row 0 shows perk 3 and row 3
    // shows perk 0.
    const int perkIndex = m_firstPerkIndex - index;
    if (!item || !level || perkIndex < 0 || perkIndex >= static_cast<int>(level->Perks().size())) {
        return;
    }
    const PlayerLevelInfo* perk = level->Perks()[perkIndex];
    const bool unlocked = m_currentPlayerLevel >= perk->RequiredLevel();
    item->SetPerk(perkIndex, perk, unlocked);
    item->Populate();
    // Only a perk unlocked since the last viewing is new: with viewed level 4 and current level 6,
    // a perk for level 5 gets the badge, one for level 4 or 7 does not.
    item->SetViewed(!(unlocked && m_viewedPlayerLevel < perk->RequiredLevel()));
}

void PlayerLevelPopup::Describe(engine::Type<PlayerLevelPopup>& type) {
    type.Base<Popup>()
        .Field("scrollContent", &PlayerLevelPopup::m_scrollContent)
        .Field("populator", &PlayerLevelPopup::m_populator)
        .Field("badge", &PlayerLevelPopup::m_badge)
        .Field("panel", &PlayerLevelPopup::m_panel)
        .Field("body", &PlayerLevelPopup::m_body);
}

void PlayerLevelPopup::OnCreate() {
    Popup::OnCreate();
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
}

void PlayerLevelPopup::Close() {
    Popup::Close();
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
}

void PlayerLevelPopup::Populate() {
    const auto level = ManagerCollection::Get<PlayerLevel>();
    if (!level || !m_populator || !m_scrollContent) {
        return;
    }
    const int current = level->DetermineLevel();
    const auto& perks = level->Perks();
    const int unlocked = static_cast<int>(
        std::ranges::count_if(perks, [&](const PlayerLevelInfo* perk) { return perk->RequiredLevel() <= current; }));
    // The number of unlocked perks serves as the index of the next locked one, which relies on
    // perks being sorted by rising level. With 10 perks and 3 unlocked, first is 3 and four rows
    // show; with all 10 unlocked it is 9. No perks gives -1 and so zero rows.
    const int first = std::min(unlocked, static_cast<int>(perks.size()) - 1);
    // The old viewed level must be handed over before the next line overwrites it, or no perk
    // would count as new.
    m_populator->SetPlayerLevel(level->ViewedLevel(), current, first);
    level->SetViewedLevel(current);
    level->SetViewedLevelUp(false);
    m_scrollContent->SetElementCount(first + 1);
    m_scrollContent->Repopulate();
    m_scrollContent->JumpToIndex(1);
    UIExtensions::SetVisible(m_badge, SubscriptionManager::AnyAreActive());
    FitPanelToRows();
}

void PlayerLevelPopup::FitPanelToRows() {
    if (!m_panel || !m_body) {
        return;
    }
    // A negative height means not measured yet. It is measured once, before the first shrink, so
    // that later calls start from the full height and not from a shrunken one.
    if (m_fullPanelHeight < 0) {
        m_fullPanelHeight = m_panel->Size().y;
    }
    // The body is stretched inside the panel, so its room is the panel's height less its margins.
    const float room = m_fullPanelHeight + m_body->SizeDelta().y;
    const float rows = m_scrollContent->PreferredSize();
    // With a full height of 1000, a size delta of -200 and rows of 500, the room is 800 and the
    // panel becomes 700. Rows of 900 exceed the room, so the panel keeps its 1000.
    m_panel->SetSize(engine::VERTICAL, m_fullPanelHeight - std::max(0.0f, room - rows));
}

} // namespace vusk::game
