#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

#include <memory>
#include <vector>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Character;
class Defender;
class Paginator;
class RaiderSelectItem;
class SpellCard;

/// A plain party choice in pages: every monster of the collection, owned or not. Owned ones join or leave the party
/// with a tap, monsters the player may have are bought for raid keys, and the party is sent straight into an attack.
class RaiderSelectScreen final : public Popup {
public:
    static void Describe(engine::Type<RaiderSelectScreen>& type);

    const std::vector<std::shared_ptr<Character>>& SelectedDefenders() const { return m_defenders; }
    /// Nothing picks spell cards here; the attack goes without.
    const std::vector<std::shared_ptr<SpellCard>>& SelectedSpellCards() const { return m_spellCards; }

    bool IsSelected(const Character& monster) const;
    /// Takes the monster into the party, or out of it when it is there already. The party has no size limit here.
    void ToggleSelection(const std::shared_ptr<Character>& monster);
    /// The raid keys a monster that is not owned yet costs: the daily store's price for its rarity. 0 when nothing
    /// sets a price, and then it cannot be bought.
    static int AdoptionPrice(const Defender& monster);
    /// Buys a monster the player may have but does not own: the keys are spent first, and without them nothing
    /// changes and the shortfall popup opens. True when the monster is the player's now.
    bool Adopt(Defender& monster);

    /// Sends the party into an attack and closes.
    void SendToRaid();

private:
    void OnCreate() override;
    void OnRepaginate(int start, int end);

    engine::Ref<engine::Node> m_container;
    engine::Ref<RaiderSelectItem> m_itemTemplate;
    int m_numItems = 6;
    engine::Ref<Paginator> m_paginator;
    std::vector<std::shared_ptr<Character>> m_defenders;
    std::vector<std::shared_ptr<SpellCard>> m_spellCards;
};

/// One monster of the raider select screen, in one of three looks: owned (its level, name, description and the
/// choice to take it along), available to buy (its name and price), or locked (its name only).
class RaiderSelectItem final : public engine::Component {
public:
    static void Describe(engine::Type<RaiderSelectItem>& type);

    /// Stores the screen and the monster; none of either hides the entry.
    void Populate(RaiderSelectScreen* screen, std::shared_ptr<Defender> defender);
    void Refresh();
    /// Bound to the available look's button.
    void Buy();
    /// Bound to the owned look's button.
    void Select();

    const std::shared_ptr<Defender>& Monster() const { return m_defender; }

private:
    engine::Ref<engine::Node> m_ownedView;
    engine::Ref<Vorlan::SmartText> m_ownedName;
    engine::Ref<Vorlan::SmartText> m_description;
    engine::Ref<engine::Node> m_selectButton;
    engine::Ref<engine::Node> m_availableView;
    engine::Ref<Vorlan::SmartText> m_availableName;
    engine::Ref<Vorlan::SmartText> m_price;
    engine::Ref<engine::Node> m_lockedView;
    engine::Ref<Vorlan::SmartText> m_lockedName;

    engine::Ref<RaiderSelectScreen> m_raiderScreen;
    std::shared_ptr<Defender> m_defender;
};

} // namespace vusk::game
