#pragma once

#include "game/collectables/views/SelectMenu.h"
#include "game/ui/Popup.h"

#include <functional>
#include <memory>
#include <vector>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Character;
class ICollectable;
class Defender;
class MonsterInfo;
class SpellCard;
class SpellInfo;
class Trap;
class TrapInfo;

/// The full page of one collectable: it holds the monster, trap and spell card panels and shows the one that suits
/// what it was given. Every screen that shows a collectable's details opens this popup and fills it.
class CollectableInfoPopup final : public Popup {
public:
    using DefenderAction = std::function<void(const std::shared_ptr<Defender>&)>;
    using TrapAction = std::function<void(const std::shared_ptr<Trap>&)>;
    using SpellCardAction = std::function<void(const std::shared_ptr<SpellCard>&)>;

    /// What the arrows page through, for each kind; empty for none.
    struct Pages {
        std::vector<std::shared_ptr<Defender>> defenders;
        std::vector<std::shared_ptr<Trap>> traps;
        std::vector<std::shared_ptr<SpellCard>> spellCards;
    };

    static void Describe(engine::Type<CollectableInfoPopup>& type);

    /// Opens the popup on a monster, a trap or a spell card, whichever `item` is, with no select button and no
    /// target room; any other kind opens it empty. Ends early when the popup cannot be shown.
    static engine::Routine Show(std::shared_ptr<ICollectable> item, SelectMenu selectMenu, Pages pages = {});

    /// `allDefenders` is the list that the arrows page through, empty for none; `selectAction` what the select
    /// button does, empty for no button; `environment` and `room` the target room of a picker, -1 otherwise.
    void PopulateDefender(std::vector<std::shared_ptr<Defender>> allDefenders, std::shared_ptr<Defender> defender,
                          SelectMenu selectMenu, DefenderAction selectAction,
                          std::vector<std::shared_ptr<Character>> selectedCharacters, int environment, int room);
    void PopulateTrap(std::vector<std::shared_ptr<Trap>> allTraps, std::shared_ptr<Trap> trap, SelectMenu selectMenu,
                      TrapAction selectAction, int environment, int room);
    void PopulateSpellCard(std::vector<std::shared_ptr<SpellCard>> allSpells, std::shared_ptr<SpellCard> spell,
                           SelectMenu selectMenu, SpellCardAction selectAction,
                           std::vector<std::shared_ptr<SpellCard>> selectedSpells);

    /// Tells the panels, then closes.
    void Close() override;

    MonsterInfo* GetMonsterInfo() const { return m_monsterInfo.Get(); }

private:
    /// Shows the one panel and hides the other two, under the collectable's name.
    void ShowOnly(const engine::Component* panel, const ICollectable* shown);

    engine::Ref<SpellInfo> m_spellInfo;
    engine::Ref<TrapInfo> m_trapInfo;
    engine::Ref<MonsterInfo> m_monsterInfo;
    engine::Ref<Vorlan::SmartText> m_title;
};

} // namespace vusk::game
