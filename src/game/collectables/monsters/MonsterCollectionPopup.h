#pragma once

#include "engine/math/Vec.h"
#include "game/ui/Popup.h"
#include "game/ui/bars/TabGroup.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vusk::engine {
class RectTransform;
} // namespace vusk::engine

namespace vusk::game {

class BadgeUI;
class CharacterManager;
class Defender;
class ICollectable;
class MonsterCollectionDungeon;
class SpellCard;
class SpellCardManager;
class SproingyScrollRect;
class Trap;
class TrapManager;

/// The collection: every monster, trap and spell card that the game hands out, owned or not, in three tabs and
/// grouped by the location that brings them, one panel per location and a last one for the limited editions. It
/// opens on the tab with something to level, else with something new, and the tabs' badges say so.
///
/// Panels are made once per opening and filled over the first frames; cards are made per tab on first showing.
class MonsterCollectionPopup final : public Popup {
public:
    static void Describe(engine::Type<MonsterCollectionPopup>& type);

    TabState CurrentTab() const { return m_tabState; }
    bool HasLoadedAllDungeons() const { return m_hasLoadedAllDungeons; }
    const std::vector<engine::Ref<MonsterCollectionDungeon>>& DungeonPanels() const { return m_dungeonPanels; }

    void StaffButtonPressed() { ChangeTabState(TabState::Staff); }
    void TrapsButtonPressed() { ChangeTabState(TabState::Traps); }
    void SpellsButtonPressed() { ChangeTabState(TabState::Spells); }
    /// On the traps or spells tab it goes back to the monsters; on the monsters it lets the screen close.
    bool BackPressed() override;

    /// The tutorial's smooth scroll to a card: the target is remembered with where the content stands now, and the
    /// scroll then brings the target's centre to the view's vertical centre over `duration` seconds, with the
    /// interface's input blocked meanwhile. A duration of 0 or less jumps there at once.
    void SetLerpTarget(engine::RectTransform* target);
    engine::Routine PerformNUFLerp(float duration);
    /// One step of that scroll, `percentage` of the way (clamped to 0..1) from the start to the target.
    void LerpNormalizePosition(float percentage);

    /// Higher rarity first, then identifiers in descending order.
    static int CardSorter(const ICollectable& a, const ICollectable& b);

    using DefenderMap = std::map<std::string, std::vector<std::shared_ptr<Defender>>, std::less<>>;
    using TrapMap = std::map<std::string, std::vector<std::shared_ptr<Trap>>, std::less<>>;
    using SpellCardMap = std::map<std::string, std::vector<std::shared_ptr<SpellCard>>, std::less<>>;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void DetermineDefaultTab();
    void ChangeTabState(TabState state);
    void UpdateBadging();
    static void SetBadge(BadgeUI* badgeUI, int newCount, int readyToLevelCount);
    DefenderMap LoadDefenders() const;
    TrapMap LoadTraps() const;
    SpellCardMap LoadSpellCards() const;
    void PopulatePanels();
    engine::Routine AsyncPrepare();
    void PopulateDungeon(int dungeonIndex, DefenderMap& defenders, SpellCardMap& spellCards, TrapMap& traps,
                         const std::vector<std::shared_ptr<Defender>>& allAreas);

    engine::Ref<SproingyScrollRect> m_scrollRect;
    std::vector<TabGroup> m_tabs;
    std::vector<engine::Ref<BadgeUI>> m_monsterTabBadges;
    std::vector<engine::Ref<BadgeUI>> m_spellCardTabBadges;
    std::vector<engine::Ref<BadgeUI>> m_trapTabBadges;
    engine::Ref<engine::RectTransform> m_lerpTarget;
    engine::Ref<MonsterCollectionDungeon> m_firstPanel;
    std::vector<engine::Ref<MonsterCollectionDungeon>> m_dungeonPanels;
    engine::Vec3 m_lerpStartScrollPosition;
    bool m_panelsBuilt = false;
    TabState m_tabState = TabState::None;
    bool m_hasLoadedAllDungeons = false;
    /// How many panels, from the first, have been prepared.
    std::size_t m_preparedPanels = 0;
    engine::Ref<CharacterManager> m_characterManager;
    engine::Ref<TrapManager> m_trapManager;
    engine::Ref<SpellCardManager> m_spellCardManager;
};

} // namespace vusk::game
