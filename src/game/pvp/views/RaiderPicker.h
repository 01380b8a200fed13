#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Type.h"
#include "engine/scene/Component.h"
#include "game/pvp/picker/PickerWidgets.h"
#include "game/ui/bars/TabGroup.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::engine {
class Animator;
class Node;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Character;
class Defender;
class PVPHubPopupNew;
class RaiderSelectStats;
class SpellCard;
class SpellCardSelectStats;
class ZVKButton;

/// One bonus icon of the attack picker's panel: a perk that the player's level brings, or a relic that the player
/// owns, with its name and what it does once it is unlocked.
struct ShowdownBuffIcon {
    static void Describe(engine::Type<ShowdownBuffIcon>& type);

    bool isArtifact = false;
    /// A relic's definition identifier, or player levels separated by ";" for a perk.
    std::string keyWordToUnlock;
    std::string defaultSkillNameLoc;
    engine::Ref<Vorlan::SmartText> skillNameText;
    std::string defaultSkillDescLoc;
    engine::Ref<Vorlan::SmartText> skillDescText;
    std::vector<engine::Ref<engine::Node>> itemsToHide;
    engine::Ref<engine::Animator> animController;
    engine::Ref<Vorlan::SmartText> levelText;
};

/// Puts an attack party together: up to five owned monsters and up to three spell cards, on two tabs of entries. A
/// tap on an entry puts it into the first free slot or takes it out again, a tap on a slot empties it, and the free
/// slots can be filled with the strongest at once. It shows the party's power and its school bonus, keeps the party
/// for the next time, and lists the bonuses that the player's level and relics bring.
///
/// The slots are the party; the picked lists are rebuilt from them, so callers read them and do not keep them.
class RaiderPicker final : public engine::Component {
public:
    static constexpr std::string_view PROFILE_KEY = "RaiderPicker";
    static constexpr std::string_view SPELL_CARDS_PROFILE_KEY = "RaiderPicker.SpellCards";

    static void Describe(engine::Type<RaiderPicker>& type);

    const std::vector<std::shared_ptr<Character>>& PickedRaiders();
    const std::vector<std::shared_ptr<SpellCard>>& PickedSpellCards();
    bool IsThisCharacterPicked(const Character* character) const;
    bool isPickedListFull() const;

    void StaffButtonPressed() { ChangeTabState(TabState::Staff); }
    void SpellsButtonPressed() { ChangeTabState(TabState::Spells); }
    void BackButtonPressed();
    void AutoChoose();
    void Clear();
    void ReviveButtonPressed();
    void OpenPopup();
    void ClosePopup();

    void SelectRaider(Defender* defender);
    void OpenRaider(Defender* defender);
    void ReviveRaider(Defender* defender);
    void SelectSpellCard(SpellCard* card);
    void OpenSpellCard(SpellCard* card);
    void ShowRaiderDetails(RaiderPickerItem* entry);
    void ShowSpellCardDetails(SpellCardPickerItem* entry);

    const std::vector<engine::Ref<RaiderPickerSlot>>& Slots() const { return m_slots; }
    const std::vector<engine::Ref<SpellCardPickerSlot>>& SpellCardSlots() const { return m_spellCardSlots; }
    const std::vector<engine::Ref<RaiderPickerItem>>& RaiderEntries() const { return m_pickableMonsters; }
    const std::vector<engine::Ref<SpellCardPickerItem>>& SpellCardEntries() const { return m_pickableSpellCards; }
    TabState CurrentTab() const { return m_tabState ? m_tabState->TabState : TabState::None; }

    /// Rarity, then level, then identifier, each highest first.
    static bool SortSpellCardsGenerally(const SpellCard& a, const SpellCard& b);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void ChangeTabState(TabState state);
    void Populate();
    void PopulateCharacters();
    void PopulateSpellCards();
    void RefreshPicked();
    void RefreshContinueButton();
    void RefreshReviveButton();
    void UnlockPerksIcon();
    void LoadProfile();
    void SaveProfile() const;
    void ClearRaiderSlot(RaiderPickerSlot* slot);
    void ClearSpellCardSlot(SpellCardPickerSlot* slot);
    engine::Routine ShowRaiderInfo(std::shared_ptr<Defender> defender);
    engine::Routine ShowSpellCardInfo(std::shared_ptr<SpellCard> card);

    template <class T, class Slot>
    void Toggle(const std::shared_ptr<T>& item, const std::vector<engine::Ref<Slot>>& slots);
    template <class T, class Slot>
    bool FillSlot(const std::shared_ptr<T>& item, const std::vector<engine::Ref<Slot>>& slots);
    template <class T, class Slot>
    bool RemoveFromSlot(const std::shared_ptr<T>& item, const std::vector<engine::Ref<Slot>>& slots);

    engine::Ref<PVPHubPopupNew> m_pvpHub;
    std::vector<engine::Ref<RaiderPickerSlot>> m_slots;
    std::vector<engine::Ref<SpellCardPickerSlot>> m_spellCardSlots;
    engine::Ref<engine::Node> m_raiderContainer;
    engine::Ref<engine::Node> m_spellCardContainer;
    engine::Ref<engine::Node> m_noSpellsText;
    engine::Ref<RaiderPickerItem> m_itemTemplate;
    engine::Ref<SpellCardPickerItem> m_spellCardTemplate;
    engine::Ref<ZVKButton> m_continueButton;
    engine::Ref<Vorlan::SmartText> m_partyPowerText;
    bool m_usePartyPowerIcon = true;
    engine::Ref<Vorlan::SmartText> m_factionBonusText;
    std::vector<TabGroup> m_tabs;
    bool m_isPvE = true;
    TabGroup* m_tabState = nullptr;
    std::vector<std::shared_ptr<Character>> m_pickedCharacters;
    std::vector<std::shared_ptr<SpellCard>> m_pickedSpellCards;
    std::vector<engine::Ref<RaiderPickerItem>> m_pickableMonsters;
    std::vector<engine::Ref<SpellCardPickerItem>> m_pickableSpellCards;
    std::vector<std::shared_ptr<SpellCard>> m_allSpellCards;
    std::vector<std::shared_ptr<Defender>> m_allDefenders;
    bool m_initialisedSpellSlots = false;
    bool m_initialisedRaiderSlots = false;
    bool m_justPopulated = false;
    engine::Ref<engine::Node> m_reviveButton;
    engine::Ref<Vorlan::SmartText> m_reviveCostText;
    engine::Ref<Vorlan::SmartText> m_reviveFreeText;
    engine::Ref<engine::Node> m_popup;
    std::vector<ShowdownBuffIcon> m_showdownBuffIcons;
    /// The panels that an entry's details button opens; without them it opens the entry's full page.
    engine::Ref<RaiderSelectStats> m_raiderDetails;
    engine::Ref<SpellCardSelectStats> m_spellCardDetails;
};

} // namespace vusk::game
