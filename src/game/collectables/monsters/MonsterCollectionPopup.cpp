/*
 * Runs the collection screen: it picks the opening tab, builds one panel per location and keeps
 * the tab badges up to date. OnCreate fetches the managers, chooses the tab and copies the panels,
 * then AsyncPrepare loads the unlock tables and fills one panel per frame. ChangeTabState is the
 * single place that switches tabs; it uses m_preparedPanels, advanced by AsyncPrepare, to know
 * which panels can be redrawn at once. A separate pair, SetLerpTarget and PerformNUFLerp, scrolls
 * the content until a chosen element is centred.
 */
#include "game/collectables/monsters/MonsterCollectionPopup.h"

#include "engine/Time.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/CharacterSortUtility.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/monsters/MonsterCollectionDungeon.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/collectables/traps/TrapTables.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/bars/BadgeUI.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>

namespace vusk::game {

void MonsterCollectionPopup::Describe(engine::Type<MonsterCollectionPopup>& type) {
    type.Base<Popup>()
        .Field("scrollRect", &MonsterCollectionPopup::m_scrollRect)
        .Field("tabs", &MonsterCollectionPopup::m_tabs)
        .Field("monsterTabBadges", &MonsterCollectionPopup::m_monsterTabBadges)
        .Field("spellCardTabBadges", &MonsterCollectionPopup::m_spellCardTabBadges)
        .Field("trapTabBadges", &MonsterCollectionPopup::m_trapTabBadges)
        .Field("firstPanel", &MonsterCollectionPopup::m_firstPanel)
        .Action("StaffButtonPressed", &MonsterCollectionPopup::StaffButtonPressed)
        .Action("TrapsButtonPressed", &MonsterCollectionPopup::TrapsButtonPressed)
        .Action("SpellsButtonPressed", &MonsterCollectionPopup::SpellsButtonPressed);
}

// The managers have to be fetched first, since choosing the tab and loading the panels both read
// them. The tab is chosen before the panels are filled, so they make cards for that tab and not
// for one about to be left.
void MonsterCollectionPopup::OnCreate() {
    Popup::OnCreate();
    m_characterManager = ManagerCollection::Get<CharacterManager>();
    m_trapManager = ManagerCollection::Get<TrapManager>();
    m_spellCardManager = ManagerCollection::Get<SpellCardManager>();
    DetermineDefaultTab();
    if (!m_panelsBuilt) {
        PopulatePanels();
    }
}

// The handlers are added under this popup as their owner, which lets OnDisable remove them with
// RemoveAll although they are lambdas. The purchase events carry arguments that UpdateBadging has
// no use for, hence the small wrappers.
void MonsterCollectionPopup::OnEnable() {
    const auto badge = [this] { UpdateBadging(); };
    if (auto* characters = m_characterManager.Get()) {
        characters->OnNewStatusChanged.Add(this, badge);
        characters->OnDefenderPurchased.Add(this, [this](Defender&, int) { UpdateBadging(); });
    }
    if (auto* traps = m_trapManager.Get()) {
        traps->OnNewStatusChanged.Add(this, badge);
        traps->OnTrapPurchased.Add(this, [this](Trap&, int) { UpdateBadging(); });
    }
    if (auto* cards = m_spellCardManager.Get()) {
        cards->OnNewStatusChanged.Add(this, badge);
        cards->OnSpellCardPurchased.Add(this, [this](SpellCard&, int) { UpdateBadging(); });
    }
}

void MonsterCollectionPopup::OnDisable() {
    if (auto* characters = m_characterManager.Get()) {
        characters->OnNewStatusChanged.RemoveAll(this);
        characters->OnDefenderPurchased.RemoveAll(this);
    }
    if (auto* traps = m_trapManager.Get()) {
        traps->OnNewStatusChanged.RemoveAll(this);
        traps->OnTrapPurchased.RemoveAll(this);
    }
    if (auto* cards = m_spellCardManager.Get()) {
        cards->OnNewStatusChanged.RemoveAll(this);
        cards->OnSpellCardPurchased.RemoveAll(this);
    }
}

// Two traps ready to level and five new monsters open the trap tab, because all three kinds are
// asked for something to level before any is asked for something new. With nothing waiting, or no
// managers, it is the monsters' tab. The counts are read before ChangeTabState marks the chosen
// kind as seen.
void MonsterCollectionPopup::DetermineDefaultTab() {
    const auto* characters = m_characterManager.Get();
    const auto* traps = m_trapManager.Get();
    const auto* cards = m_spellCardManager.Get();
    // Something to level wins over something new, and monsters over traps over cards.
    TabState tab = TabState::Staff;
    if (characters && characters->ReadyToLevelDefenderCount() > 0) {
        tab = TabState::Staff;
    } else if (traps && traps->ReadyToLevelTrapCount() > 0) {
        tab = TabState::Traps;
    } else if (cards && cards->ReadyToLevelSpellCardCount() > 0) {
        tab = TabState::Spells;
    } else if (characters && characters->NewDefenderCount(true) > 0) {
        tab = TabState::Staff;
    } else if (traps && traps->NewTrapCount(true) > 0) {
        tab = TabState::Traps;
    } else if (cards && cards->NewSpellCardCount(true) > 0) {
        tab = TabState::Spells;
    }
    ChangeTabState(tab);
}

// Choosing the current tab again returns early, without marking, badging or redrawing anything.
void MonsterCollectionPopup::ChangeTabState(TabState state) {
    if (state == m_tabState) {
        return;
    }
    // Set before the panels are redrawn below, since they ask the popup for its current tab and
    // would otherwise show the old one.
    m_tabState = state;
    TabGroup::Select(m_tabs, state);
    switch (state) {
    case TabState::Spells:
        if (m_spellCardManager) {
            m_spellCardManager->MarkAllSeenInCollection();
        }
        break;
    case TabState::Traps:
        if (m_trapManager) {
            m_trapManager->MarkAllSeenInCollection();
        }
        break;
    case TabState::Staff:
        if (m_characterManager) {
            m_characterManager->MarkAllSeenInCollection();
        }
        break;
    default: break;
    }
    // Runs after the marking above, so the badges are computed from the counts as they stand once
    // the tab has been seen.
    UpdateBadging();
    // Panels still being prepared show the tab that is current when their turn comes; those prepared already are
    // shown the new tab now, so that no panel keeps the cards of a tab that is no longer selected.
    const std::size_t prepared = std::min(m_preparedPanels, m_dungeonPanels.size());
    // With six panels of which two are prepared, panels 0 and 1 are redrawn here, and 2 to 5 read
    // the new tab when AsyncPrepare reaches them.
    for (std::size_t i = 0; i < prepared; ++i) {
        if (m_dungeonPanels[i]) {
            m_dungeonPanels[i]->DisplayTabContent();
        }
    }
}

// Back on the trap or spell tab leads to the monsters and reports the press as handled; from the
// monsters' tab it goes to the base popup. Leaving from the spell tab therefore takes two presses.
bool MonsterCollectionPopup::BackPressed() {
    if (m_tabState == TabState::Traps || m_tabState == TabState::Spells) {
        ChangeTabState(TabState::Staff);
        return true;
    }
    return Popup::BackPressed();
}

// Something to level hides something new: 3 new and 2 ready give a count of 2, 3 new and none
// ready give "new" with 3, and two zeros clear the badge. An unset badge is skipped.
void MonsterCollectionPopup::SetBadge(BadgeUI* badgeUI, int newCount, int readyToLevelCount) {
    if (!badgeUI) {
        return;
    }
    if (readyToLevelCount != 0) {
        badgeUI->SetBadge(BadgeTypes::Count, readyToLevelCount);
    } else if (newCount != 0) {
        badgeUI->SetBadge(BadgeTypes::New, newCount);
    } else {
        badgeUI->SetBadge(BadgeTypes::None, 0);
    }
}

// Each count is taken once and then given to all the badges of its kind, as a tab may have
// several. A missing manager counts as zero and so clears its badges. The counts are the same ones
// DetermineDefaultTab goes by.
void MonsterCollectionPopup::UpdateBadging() {
    const auto* characters = m_characterManager.Get();
    const auto* traps = m_trapManager.Get();
    const auto* cards = m_spellCardManager.Get();
    const int newMonsters = characters ? characters->NewDefenderCount(true) : 0;
    const int readyMonsters = characters ? characters->ReadyToLevelDefenderCount() : 0;
    const int newTraps = traps ? traps->NewTrapCount(true) : 0;
    const int readyTraps = traps ? traps->ReadyToLevelTrapCount() : 0;
    const int newCards = cards ? cards->NewSpellCardCount(true) : 0;
    const int readyCards = cards ? cards->ReadyToLevelSpellCardCount() : 0;
    for (const auto& badge : m_monsterTabBadges) {
        SetBadge(badge.Get(), newMonsters, readyMonsters);
    }
    for (const auto& badge : m_trapTabBadges) {
        SetBadge(badge.Get(), newTraps, readyTraps);
    }
    for (const auto& badge : m_spellCardTabBadges) {
        SetBadge(badge.Get(), newCards, readyCards);
    }
}

// Call this before PerformNUFLerp: it records both the target and the place the content starts
// from. Calling it during the scroll would restart the interpolation from the content's position
// at that moment.
void MonsterCollectionPopup::SetLerpTarget(engine::RectTransform* target) {
    m_lerpTarget = target;
    const auto* content = m_scrollRect ? m_scrollRect->Content() : nullptr;
    m_lerpStartScrollPosition = content ? content->GetNode().Position() : engine::Vec3{};
}

// Scrolls at an even pace over the given duration, with input blocked until the last step is done.
// A duration of zero or less skips the loop, and with it the division, and jumps straight to the
// target.
engine::Routine MonsterCollectionPopup::PerformNUFLerp(float duration) {
    const auto input = ManagerCollection::Get<InputManager>();
    if (input) {
        input->DisableSystem(InputBlockFlags::MonsterCollectionAnim);
    }
    float elapsed = 0;
    while (elapsed < duration) {
        LerpNormalizePosition(elapsed / duration);
        co_await engine::NextFrame();
        elapsed += engine::Time::Delta();
    }
    // The loop ends short of 1. With a duration of 0.5 and frames of 0.2 it draws at 0, 0.4 and
    // 0.8, and this call covers the rest.
    LerpNormalizePosition(1);
    if (input) {
        input->EnableSystem(InputBlockFlags::MonsterCollectionAnim);
    }
}

// Places the content at a fraction of the way from the recorded start to the centred position.
// Without a scroll area, content or target it does nothing.
void MonsterCollectionPopup::LerpNormalizePosition(float percentage) {
    auto* scroll = m_scrollRect.Get();
    auto* content = scroll ? scroll->Content() : nullptr;
    const auto* target = m_lerpTarget.Get();
    if (!content || !target) {
        return;
    }
    // The destination is taken afresh from where the content stands, so it stays the place that centres the target.
    const float viewCentre = engine::RectTransform::Of(scroll->GetNode()).WorldBounds().Centre().y;
    engine::Vec3 destination = content->GetNode().Position();
    // Say the view's centre is at 100, the target at 40 and the content at 10: the destination is
    // 10 + 60 = 70. Halfway there the content stands at 40 and a target inside it at 70, which
    // gives 40 + 30 = 70 again. The start must stay the recorded one, or each step would cover a
    // fraction of what is left.
    destination.y += viewCentre - target->WorldBounds().Centre().y;
    const float t = std::clamp(percentage, 0.0F, 1.0F);
    content->SetWorldPosition(m_lerpStartScrollPosition + (destination - m_lerpStartScrollPosition) * t);
}

// A negative result puts a first. Higher rarity leads: values 1 for a and 3 for b give 3 - 1 = 2,
// so b comes first. Equal rarities fall back to the identifier in descending order, "b" before
// "a", and zero means that both are equal.
int MonsterCollectionPopup::CardSorter(const ICollectable& a, const ICollectable& b) {
    if (a.Rarity() != b.Rarity()) {
        return static_cast<int>(b.Rarity()) - static_cast<int>(a.Rarity());
    }
    const int order = b.Id().compare(a.Id());
    // The string comparison promises just a sign, so it is brought down to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

namespace {

// Dereferences each entry, so the lists must hold no nulls; the three loaders keep to that by
// adding an item once it has been found.
template <class T>
void SortCards(std::vector<std::shared_ptr<T>>& items) {
    std::ranges::stable_sort(items, [](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
        return MonsterCollectionPopup::CardSorter(*a, *b) < 0;
    });
}

} // namespace

// Groups the monsters by the location in their unlock row. A row whose monster cannot be found is
// logged and skipped, and the remaining rows still load. No manager or no table gives an empty
// map.
MonsterCollectionPopup::DefenderMap MonsterCollectionPopup::LoadDefenders() const {
    DefenderMap map;
    const auto* characters = m_characterManager.Get();
    const auto& unlocks = characters ? characters->Tables()->unlocks : nullptr;
    if (!unlocks) {
        return map;
    }
    for (const auto& row : *unlocks) {
        // Taken before the lookup, so a location gets its entry even if none of its monsters is
        // found.
        auto& list = map[row->UnlockLocation()];
        if (auto defender = characters->GetDefenderByStringId(row->ID())) {
            list.push_back(std::move(defender));
        } else {
            Vorlan::ZVKLog::Error("Missing character definition for defender " + row->ID() +
                                  " referenced in CharacterUnlockDatabase.");
        }
    }
    return map;
}

// Groups the traps in the same way as LoadDefenders, by the location in the trap's unlock row.
MonsterCollectionPopup::TrapMap MonsterCollectionPopup::LoadTraps() const {
    TrapMap map;
    const auto* traps = m_trapManager.Get();
    const auto& unlocks = traps ? traps->Tables()->unlocks : nullptr;
    if (!unlocks) {
        return map;
    }
    for (const auto& row : *unlocks) {
        auto& list = map[row->LocationId()];
        if (auto trap = traps->GetTrapByStringId(row->ID())) {
            list.push_back(std::move(trap));
        } else {
            Vorlan::ZVKLog::Error("Missing trap definition for trap " + row->ID() +
                                  " referenced in TrapUnlockDatabase.");
        }
    }
    return map;
}

// The spell card counterpart, reading its table through UnlockTable instead of the shared set of
// tables.
MonsterCollectionPopup::SpellCardMap MonsterCollectionPopup::LoadSpellCards() const {
    SpellCardMap map;
    const auto* cards = m_spellCardManager.Get();
    const SpellCardUnlockDatabase* unlocks = cards ? cards->UnlockTable() : nullptr;
    if (!unlocks) {
        return map;
    }
    for (const auto& row : *unlocks) {
        auto& list = map[row->LocationUnlockID()];
        if (auto card = cards->GetSpellCardByStringId(row->ID())) {
            list.push_back(std::move(card));
        } else {
            Vorlan::ZVKLog::Error("Missing spell definition for spell " + row->ID() +
                                  " referenced in SpellCardUnlockDatabase.");
        }
    }
    return map;
}

// Builds the empty panels and leaves their filling to AsyncPrepare. The order of m_dungeonPanels
// matters, because PopulateDungeon uses a panel's place in it to look up the location.
void MonsterCollectionPopup::PopulatePanels() {
    // Set before the check for the first panel, so a popup without one counts as built too.
    m_panelsBuilt = true;
    MonsterCollectionDungeon* first = m_firstPanel.Get();
    if (!first) {
        return;
    }
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    const int locations = generators ? generators->MaxGeneratorGroups() : 0;
    m_dungeonPanels.emplace_back(first);
    engine::Node* parent = first->GetNode().Parent();
    // Counts from 1 up to and including the number of groups, as the first panel is already there:
    // five groups give six panels, and none leaves the first alone.
    for (int i = 1; i <= locations; ++i) {
        // Beside the first panel and a footer, the first copy makes three children and moves to
        // index 3 - 2 = 1; the next makes four and moves to 2. The copies thus stand in order
        // ahead of the footer.
        auto& copy = engine::Instantiate(*first, parent);
        // The parent's last child, the footer, stays last.
        copy.GetNode().SetSiblingIndex(parent ? parent->ChildCount() - 2 : 0);
        m_dungeonPanels.emplace_back(&copy);
    }
    // Started once all the panels are in the list.
    StartRoutine(AsyncPrepare());
}

// The maps and allAreas are locals of the routine, so they live on across its waits and serve
// every panel.
engine::Routine MonsterCollectionPopup::AsyncPrepare() {
    DefenderMap defenders = LoadDefenders();
    SpellCardMap spellCards = LoadSpellCards();
    TrapMap traps = LoadTraps();
    std::vector<std::shared_ptr<Defender>> allAreas;
    // Each location is sorted before it is appended, so allAreas runs location by location with
    // each one's cards in display order. That is also the order of the owned monsters handed to
    // the info popup.
    for (auto& [location, list] : defenders) {
        SortCards(list);
        allAreas.insert(allAreas.end(), list.begin(), list.end());
    }
    // Each panel is filled a frame after the one before, the first in the frame after the opening, so that no frame of
    // the entrance pays for more than one panel's cards, their waking and their glyphs.
    for (int i = 0; i < static_cast<int>(m_dungeonPanels.size()); ++i) {
        co_await engine::NextFrame();
        PopulateDungeon(i, defenders, spellCards, traps, allAreas);
        // Raised after the panel is filled, so a tab change during the wait leaves unfilled panels
        // alone.
        m_preparedPanels = static_cast<std::size_t>(i) + 1;
    }
    m_hasLoadedAllDungeons = true;
}

// Gives panel i the location at place i of LOCATIONS. A negative index turns into a huge unsigned
// one and fails the range check. A panel beyond the table is never initialised, and its
// DisplayTabContent then returns at once for want of a popup.
void MonsterCollectionPopup::PopulateDungeon(int dungeonIndex, DefenderMap& defenders, SpellCardMap& spellCards,
                                             TrapMap& traps, const std::vector<std::shared_ptr<Defender>>& allAreas) {
    const auto index = static_cast<std::size_t>(dungeonIndex);
    if (index >= CharacterSortUtility::LOCATIONS.size() || index >= m_dungeonPanels.size() || !m_dungeonPanels[index]) {
        return;
    }
    const std::string location(CharacterSortUtility::LOCATIONS[index]);
    // Indexing adds an empty list for a location without rows, which is why the maps are not
    // const; such a panel has no items of that kind.
    auto& defenderList = defenders[location];
    auto& spellList = spellCards[location];
    auto& trapList = traps[location];
    // The monsters were sorted in AsyncPrepare and keep their order here; for spells and traps
    // this is the one sort they get.
    SortCards(defenderList);
    SortCards(spellList);
    SortCards(trapList);
    // The panel takes its own copies of the three lists, so it does not depend on the maps, which
    // go when AsyncPrepare ends.
    m_dungeonPanels[index]->Initialize(location, defenderList, allAreas, spellList, trapList, this);
}

} // namespace vusk::game
