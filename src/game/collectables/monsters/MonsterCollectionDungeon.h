#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::engine {
class Image;
class Sprite;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Defender;
class ICollectable;
class MonsterCollectionPopup;
class SpellCard;
class Trap;

/// The banner of one location on the collection screen, and of the location on an attack's results.
class MonsterCollectionDungeonBanner final : public engine::Component {
public:
    static void Describe(engine::Type<MonsterCollectionDungeonBanner>& type);

    /// -1 picks the last banner; an index without one leaves the banner as it is.
    void Initialise(int dungeonIndex);

private:
    engine::Ref<engine::Image> m_banner;
    std::vector<std::shared_ptr<const engine::Sprite>> m_dungeonBanners;
};

/// One location's part of the collection screen: its name and banner, the note while it is locked, and the cards of
/// the current tab, each kind made the first time its tab is shown and kept. A tap on an owned card opens the info
/// popup, which pages through the owned monsters of every location, or the owned traps or cards of this one.
class MonsterCollectionDungeon final : public engine::Component {
public:
    static void Describe(engine::Type<MonsterCollectionDungeon>& type);

    void Initialize(std::string locationId, std::vector<std::shared_ptr<Defender>> characterList,
                    const std::vector<std::shared_ptr<Defender>>& allCharacterList,
                    std::vector<std::shared_ptr<SpellCard>> spellsList, std::vector<std::shared_ptr<Trap>> trapsList,
                    MonsterCollectionPopup* popup);
    void DisplayTabContent();
    void DisplayMonsterCards();
    void DisplayTrapCards();
    void DisplaySpellCards();
    void OnCardSelected(const std::shared_ptr<ICollectable>& card);

    int EnvironmentIndex() const { return m_environmentIndex; }
    bool IsLimited() const { return m_isLimited; }
    const std::string& LocationId() const { return m_locationId; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void ShowOnlyContainer(const engine::Node* container);

    engine::Ref<Vorlan::SmartText> m_name;
    engine::Ref<MonsterCollectionDungeonBanner> m_banner;
    engine::Ref<engine::Node> m_monsterCardsParent;
    engine::Ref<engine::Node> m_monsterCardTemplate;
    int m_monsterPlaceholderCount = 1;
    engine::Ref<engine::Node> m_trapCardsParent;
    engine::Ref<engine::Node> m_trapCardTemplate;
    int m_trapPlaceholderCount = 1;
    engine::Ref<engine::Node> m_spellCardsParent;
    engine::Ref<engine::Node> m_spellCardTemplate;
    int m_spellCardPlaceholderCount = 1;
    engine::Ref<Vorlan::SmartText> m_lockedText;

    bool hasLoadedDefenders = false;
    std::vector<std::shared_ptr<Defender>> m_allDefenders;
    std::vector<std::shared_ptr<Defender>> m_allOwnedDefenders;
    std::vector<std::shared_ptr<Defender>> m_allAreaAllOwnedDefenders;
    bool hasLoadedTraps = false;
    std::vector<std::shared_ptr<Trap>> m_allTraps;
    std::vector<std::shared_ptr<Trap>> m_allOwnedTraps;
    bool hasLoadedSpells = false;
    std::vector<std::shared_ptr<SpellCard>> m_allSpells;
    std::vector<std::shared_ptr<SpellCard>> m_allOwnedSpells;
    engine::Ref<MonsterCollectionPopup> m_parentPopup;
    std::string m_locationId;
    int m_environmentIndex = -1;
    bool m_isLimited = false;
};

} // namespace vusk::game
