#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vusk::game {

class Character;
class CollectableFramePopulator;
class Defender;
class MonsterFrameDisplay;
class MonsterHealthDisplay;
class MonsterRarityImage;
class MonsterStatus;
class SpellCard;
class SpellCardFrameDisplay;
} // namespace vusk::game

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// Whether the raider fell in an earlier assault of the event run under way; never without a run.
bool IsFallen(const Character& raider);
/// The gems that bringing the fallen raider back costs.
int ReviveCost(const Character& raider);

/// What an entry or a slot of either kind follows: the collectable whose new mark it shows, and the collection
/// manager's event when one of its kind goes up a level.
template <class T>
struct PickerKind;

template <>
struct PickerKind<Character> {
    using Collectable = Defender;
    static Event<Defender&, int>* Upgrades();
};

template <>
struct PickerKind<SpellCard> {
    using Collectable = SpellCard;
    static Event<SpellCard&, int>* Upgrades();
};

/// One entry of the attack picker's lists: a monster or a spell card that the player owns, marked as picked, as
/// pickable, or as not pickable while the party is full. It follows its item's new mark and the level-ups of its
/// kind while it is active.
template <class T>
class APickerItem : public engine::Component {
public:
    using Collectable = typename PickerKind<T>::Collectable;

    const std::shared_ptr<T>& Item() const { return m_item; }

    /// Shows another item. The entry is reused for whatever stands at its place after a re-sort, so it first lets go
    /// of the events of the item it showed.
    void Initialise(std::shared_ptr<T> item) {
        Show(m_picked, false);
        UnRegisterEvents();
        m_shown.reset();
        m_item = std::move(item);
        if (m_item) {
            Refresh();
        }
    }

    /// A tap on the portrait: whoever listens opens the item's info.
    void OnPortraitClicked() { Opened.Raise(m_shown.get()); }

    Event<Collectable*> Selected;
    Event<Collectable*> Opened;

    /// Marks the entry against the party: picked, or pickable unless the party is full.
    void MarkPicked(const std::vector<std::shared_ptr<T>>& pickedItems, int partySize) {
        const bool picked = std::ranges::find(pickedItems, m_item) != pickedItems.end();
        Show(m_picked, picked);
        Show(m_darkenator, picked);
        const bool full = static_cast<int>(pickedItems.size()) == partySize;
        Show(m_notPicked, !picked && !full);
        Show(m_full, !picked && full);
    }

protected:
    /// The fields and taps that entries of both kinds have.
    template <class P>
    static void DescribeEntry(engine::Type<P>& type) {
        type.Field("rarity", &P::m_rarity)
            .Field("picked", &P::m_picked)
            .Field("notPicked", &P::m_notPicked)
            .Field("full", &P::m_full)
            .Field("darkenator", &P::m_darkenator)
            .Field("newBadge", &P::m_newBadge)
            .Action("OnPortraitClicked", &P::OnPortraitClicked)
            .Action("OnCheckClicked", &P::OnCheckClicked)
            .Action("OnDetailsClicked", &P::OnDetailsClicked);
    }

    static void Show(const engine::Ref<engine::Node>& node, bool visible) {
        if (node) {
            node->SetActive(visible);
        }
    }

    void OnEnable() override {
        RegisterEvents();
        UpdateNewBadge();
    }
    void OnDisable() override { UnRegisterEvents(); }

    virtual void Refresh() = 0;
    /// Shows the item in its frame at the level it has now.
    virtual void ShowAtRealLevel() = 0;

    /// Once until unregistered, and only with an item to follow.
    void RegisterEvents();
    void UnRegisterEvents();
    void UpdateNewBadge();
    /// Whatever went up a level, the entry shows its own item as it is now.
    void RefreshForLevelUp(Collectable& upgraded, int amount);

    engine::Ref<CollectableFramePopulator> m_rarity;
    engine::Ref<engine::Node> m_picked;
    engine::Ref<engine::Node> m_notPicked;
    engine::Ref<engine::Node> m_full;
    engine::Ref<engine::Node> m_darkenator;
    engine::Ref<engine::Node> m_newBadge;
    std::shared_ptr<T> m_item;
    /// The item as the collectable it is, once the entry has been refreshed with it.
    std::shared_ptr<Collectable> m_shown;
    bool m_hasRegisteredEvents = false;

private:
    /// What the entry listens to now, so that it lets go of exactly that.
    std::shared_ptr<Collectable> m_registered;
};

/// An owned monster in the attack picker. A monster that fell in an earlier assault of an event run can only be
/// revived, not picked.
class RaiderPickerItem final : public APickerItem<Character> {
public:
    static constexpr int PARTY_SIZE = 5;

    static void Describe(engine::Type<RaiderPickerItem>& type);

    const std::shared_ptr<Defender>& GetDefender() const { return m_shown; }
    bool IsDead() const { return m_isDead; }
    void MarkPicked(const std::vector<std::shared_ptr<Character>>& pickedItems) {
        APickerItem::MarkPicked(pickedItems, PARTY_SIZE);
    }

    void OnCheckClicked();
    /// Shows the entry in the picker's detail panel, or its full page where the picker has no panel.
    void OnDetailsClicked();

    Event<Defender*> Revived;
    Event<RaiderPickerItem*> DetailsOpened;
    bool isPvE = true;

private:
    void Refresh() override;
    void ShowAtRealLevel() override;

    engine::Ref<MonsterFrameDisplay> m_monsterFrameDisplay;
    engine::Ref<engine::Node> m_revive;
    std::vector<engine::Ref<Vorlan::SmartText>> m_reviveCosts;
    bool m_isDead = false;
};

/// An owned spell card in the attack picker.
class SpellCardPickerItem final : public APickerItem<SpellCard> {
public:
    static constexpr int PARTY_SIZE = 3;

    static void Describe(engine::Type<SpellCardPickerItem>& type);

    const std::shared_ptr<SpellCard>& GetSpellCard() const { return m_item; }
    void MarkPicked(const std::vector<std::shared_ptr<SpellCard>>& pickedItems) {
        APickerItem::MarkPicked(pickedItems, PARTY_SIZE);
    }

    void OnCheckClicked();
    /// Shows the entry in the picker's detail panel, or its full page where the picker has no panel.
    void OnDetailsClicked();

    Event<SpellCardPickerItem*> DetailsOpened;

private:
    void Refresh() override;
    void ShowAtRealLevel() override;

    engine::Ref<SpellCardFrameDisplay> m_spellCardFrameDisplay;
};

/// One place of the attack party. It keeps its last picture when emptied and only hides what shows it filled. While
/// active it follows the level-ups of its kind, and a raider's slot its raider's health too. The attack screen's send
/// buttons embed one.
template <class T>
class ARaidingPickerSlot : public engine::Component {
public:
    using Collectable = typename PickerKind<T>::Collectable;

    const std::shared_ptr<T>& Item() const { return m_character; }

    void SetItem(std::shared_ptr<T> item) {
        UnRegisterEvents();
        m_character = std::move(item);
        RegisterEvents();
        if (m_filledRoot) {
            m_filledRoot->SetActive(m_character != nullptr);
        }
        Refresh();
    }
    void SetIndex(int /*index*/) {
        if (m_filledRoot) {
            m_filledRoot->SetActive(m_character != nullptr);
        }
    }

protected:
    void OnEnable() override { RegisterEvents(); }
    void OnDisable() override { UnRegisterEvents(); }

    virtual void Refresh() = 0;
    /// Shows the item in its frame at the level it has now.
    virtual void ShowAtRealLevel() = 0;
    /// What a kind of slot follows beyond the level-ups, for the item it holds.
    virtual void Follow(T& /*item*/, bool /*follow*/) {}

    void RegisterEvents();
    void UnRegisterEvents();
    void RefreshLevel(Collectable& upgraded, int amount);

    engine::Ref<engine::Node> m_filledRoot;
    engine::Ref<MonsterRarityImage> m_monsterRarity;
    std::shared_ptr<T> m_character;

private:
    /// What this slot listens to now, so that it lets go of exactly that.
    std::shared_ptr<T> m_registered;
};

/// A raider's place in the party.
class RaiderPickerSlot final : public ARaidingPickerSlot<Character> {
public:
    static void Describe(engine::Type<RaiderPickerSlot>& type);

    void OnClicked() { Clicked.Raise(this); }
    Event<RaiderPickerSlot*> Clicked;

private:
    void Refresh() override;
    void ShowAtRealLevel() override;
    void Follow(Character& raider, bool follow) override;

    engine::Ref<MonsterFrameDisplay> m_monsterFrameDisplay;
    engine::Ref<MonsterHealthDisplay> m_monsterHealth;
    engine::Ref<MonsterStatus> m_monsterStatus;
};

/// A spell card's place in the party.
class SpellCardPickerSlot final : public ARaidingPickerSlot<SpellCard> {
public:
    static void Describe(engine::Type<SpellCardPickerSlot>& type);

    void OnClicked() { Clicked.Raise(this); }
    Event<SpellCardPickerSlot*> Clicked;

private:
    void Refresh() override;
    void ShowAtRealLevel() override;

    engine::Ref<SpellCardFrameDisplay> m_frameDisplay;
};

} // namespace vusk::game
