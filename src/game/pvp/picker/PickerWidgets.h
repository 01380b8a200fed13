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

/// One entry of the attack picker's lists: a monster or a spell card that the player owns, marked as picked, as
/// pickable, or as not pickable while the party is full.
template <class T>
class APickerItem : public engine::Component {
public:
    const std::shared_ptr<T>& Item() const { return m_item; }

    /// Shows another item. The entry is reused for whatever stands at its place after a re-sort, so it first lets go
    /// of the events of the item it showed.
    void Initialise(std::shared_ptr<T> item) {
        Show(m_picked, false);
        UnRegisterEvents();
        m_item = std::move(item);
        if (m_item) {
            Refresh();
        }
    }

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
    static void Show(const engine::Ref<engine::Node>& node, bool visible) {
        if (node) {
            node->SetActive(visible);
        }
    }

    virtual void Refresh() = 0;
    virtual void RegisterEvents() = 0;
    virtual void UnRegisterEvents() = 0;

    engine::Ref<CollectableFramePopulator> m_rarity;
    engine::Ref<engine::Node> m_picked;
    engine::Ref<engine::Node> m_notPicked;
    engine::Ref<engine::Node> m_full;
    engine::Ref<engine::Node> m_darkenator;
    engine::Ref<engine::Node> m_newBadge;
    std::shared_ptr<T> m_item;
    bool m_hasRegisteredEvents = false;
};

/// An owned monster in the attack picker. A monster that fell in an earlier assault of an event run can only be
/// revived, not picked.
class RaiderPickerItem final : public APickerItem<Character> {
public:
    static constexpr int PARTY_SIZE = 5;

    static void Describe(engine::Type<RaiderPickerItem>& type);

    const std::shared_ptr<Defender>& GetDefender() const { return m_defender; }
    bool IsDead() const { return m_isDead; }
    void MarkPicked(const std::vector<std::shared_ptr<Character>>& pickedItems) {
        APickerItem::MarkPicked(pickedItems, PARTY_SIZE);
    }

    void OnPortraitClicked();
    void OnCheckClicked();
    /// Shows the entry in the picker's detail panel, or its full page where the picker has no panel.
    void OnDetailsClicked();

    Event<Defender*> Selected;
    Event<Defender*> Opened;
    Event<Defender*> Revived;
    Event<RaiderPickerItem*> DetailsOpened;
    bool isPvE = true;

private:
    void OnEnable() override;
    void OnDisable() override { UnRegisterEvents(); }
    void Refresh() override;
    void RegisterEvents() override;
    void UnRegisterEvents() override;
    void UpdateNewBadge();
    void RefreshForLevelUp(Defender& upgraded, int amount);

    engine::Ref<MonsterFrameDisplay> m_monsterFrameDisplay;
    engine::Ref<engine::Node> m_revive;
    std::vector<engine::Ref<Vorlan::SmartText>> m_reviveCosts;
    std::shared_ptr<Defender> m_defender;
    /// The monster whose events the entry follows now.
    std::shared_ptr<Defender> m_registeredDefender;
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

    void OnPortraitClicked();
    void OnCheckClicked();
    /// Shows the entry in the picker's detail panel, or its full page where the picker has no panel.
    void OnDetailsClicked();

    Event<SpellCard*> Selected;
    Event<SpellCard*> Opened;
    Event<SpellCardPickerItem*> DetailsOpened;

private:
    void OnEnable() override;
    void OnDisable() override { UnRegisterEvents(); }
    void Refresh() override;
    void RegisterEvents() override;
    void UnRegisterEvents() override;
    void UpdateNewBadge();
    void RefreshForLevelUp(SpellCard& upgraded, int amount);

    engine::Ref<SpellCardFrameDisplay> m_spellCardFrameDisplay;
    /// The card whose events the entry follows now.
    std::shared_ptr<SpellCard> m_registeredCard;
};

/// One place of the attack party. It keeps its last picture when emptied and only hides what shows it filled. The
/// attack screen's send buttons embed one.
template <class T>
class ARaidingPickerSlot : public engine::Component {
public:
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
    virtual void RegisterEvents() = 0;
    virtual void UnRegisterEvents() = 0;
    virtual void Refresh() = 0;

    engine::Ref<engine::Node> m_filledRoot;
    engine::Ref<MonsterRarityImage> m_monsterRarity;
    std::shared_ptr<T> m_character;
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
    void RegisterEvents() override;
    void UnRegisterEvents() override;
    void Refresh() override;
    void RefreshLevel(Defender& upgraded, int amount);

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
    void RegisterEvents() override;
    void UnRegisterEvents() override;
    void Refresh() override;
    void RefreshForLevelUp(SpellCard& upgraded, int amount);

    engine::Ref<SpellCardFrameDisplay> m_frameDisplay;
};

} // namespace vusk::game
