#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/collectables/CollectableTypes.h"
#include "game/pvp/picker/PickerWidgets.h"

#include <memory>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class MonsterFrameDisplay;
class MonsterHealthDisplay;
class MonsterRarityImage;
class MonsterSkillsDisplay;
class MonsterStatsDisplay;
class MonsterStatus;
class RaiderPicker;
class SpellCardFrameDisplay;
class ZVKButton;

/// A panel over the attack picker that shows one entry's monster or spell card in more detail, with a button that
/// takes it into the party or out of it, and one that opens its full page.
template <class T>
class ASelectStats : public engine::Component {
public:
    /// Shows the panel for the entry the player tapped.
    void Initialize(APickerItem<T>* pickerItem) {
        m_pickerItem = engine::Ref<APickerItem<T>>(pickerItem);
        m_item = pickerItem ? pickerItem->Item() : nullptr;
        Populate();
    }

    const std::shared_ptr<T>& Item() const { return m_item; }
    bool IsShown() const { return m_container && m_container->IsActive(); }

    void ClosePressed() { Hide(); }
    /// Takes the shown item into the party, or out of it, and closes.
    virtual void AssignPressed() = 0;
    /// Closes and opens the item's full page, as the entry's own portrait would.
    virtual void MorePressed() = 0;

protected:
    virtual Rarity ItemRarity() const = 0;
    virtual void Populate();
    void Hide() {
        if (m_container) {
            m_container->SetActive(false);
        }
    }

    engine::Ref<RaiderPicker> m_raiderPicker;
    engine::Ref<engine::Node> m_container;
    engine::Ref<MonsterRarityImage> m_monsterRarity;
    engine::Ref<ZVKButton> m_assignButton;
    std::shared_ptr<T> m_item;
    engine::Ref<APickerItem<T>> m_pickerItem;
};

/// The detail panel of a monster: its card, status and health, its strength against the dungeon it would raid, and
/// its skills.
class RaiderSelectStats final : public ASelectStats<Character> {
public:
    static void Describe(engine::Type<RaiderSelectStats>& type);

    void AssignPressed() override;
    void MorePressed() override;

private:
    Rarity ItemRarity() const override;
    void Populate() override;

    engine::Ref<MonsterFrameDisplay> m_frameDisplay;
    engine::Ref<MonsterStatus> m_statusDisplay;
    engine::Ref<MonsterStatsDisplay> m_statsDisplay;
    engine::Ref<MonsterSkillsDisplay> m_skillsDisplay;
    engine::Ref<MonsterHealthDisplay> m_healthDisplay;
};

/// The detail panel of a spell card: its card and what it does.
class SpellCardSelectStats final : public ASelectStats<SpellCard> {
public:
    static void Describe(engine::Type<SpellCardSelectStats>& type);

    void AssignPressed() override;
    void MorePressed() override;

private:
    Rarity ItemRarity() const override;
    void Populate() override;

    engine::Ref<SpellCardFrameDisplay> m_frameDisplay;
    engine::Ref<Vorlan::SmartText> m_descriptionText;
};

} // namespace vusk::game
