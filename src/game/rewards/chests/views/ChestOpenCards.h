#pragma once

#include "engine/content/Asset.h"
#include "engine/scene/Component.h"
#include "game/rewards/chests/RewardContent.h"

#include <memory>

namespace vusk::engine {
class Image;
class Sprite;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Character;
class CollectableDuplicateDisplay;
class CollectableFramePopulator;
class ICollectable;
class MonsterFrameDisplay;
class SpellCard;
class SpellCardFrameDisplay;
class Trap;
class TrapFrameDisplay;

/// What every chest card's cell shows of a collectable besides its face: the frame of its rarity, the rarity's tag,
/// and the bar of copies counting up the ones just won. The kinds' cells add the face: portrait, name and level.
class ChestOpenCollectableCell : public engine::Component {
public:
    static void Describe(engine::Type<ChestOpenCollectableCell>& type);

protected:
    void Dress(const std::shared_ptr<ICollectable>& collectable, int duplicates);

private:
    engine::Ref<CollectableFramePopulator> m_monsterRarity;
    engine::Ref<CollectableDuplicateDisplay> m_duplicateDisplay;
    engine::Ref<engine::Image> m_tag;
    engine::Ref<Vorlan::SmartText> m_rarityLabel;
    /// By rarity: none, common, rare, epic.
    std::vector<engine::Asset<engine::Sprite>> m_tags;
};

class ChestOpenMonsterCell final : public ChestOpenCollectableCell {
public:
    static void Describe(engine::Type<ChestOpenMonsterCell>& type);

    /// Shows the monster at its level plus `levels`.
    void Initialise(const std::shared_ptr<Character>& defender, int duplicates, int levels);

private:
    engine::Ref<MonsterFrameDisplay> m_frameDisplay;
};

class ChestOpenTrapCell final : public ChestOpenCollectableCell {
public:
    static void Describe(engine::Type<ChestOpenTrapCell>& type);

    void Initialise(const std::shared_ptr<Trap>& trap, int duplicates, int levels);

private:
    engine::Ref<TrapFrameDisplay> m_frameDisplay;
};

class ChestOpenSpellCardCell final : public ChestOpenCollectableCell {
public:
    static void Describe(engine::Type<ChestOpenSpellCardCell>& type);

    void Initialise(const std::shared_ptr<SpellCard>& spellCard, int duplicates, int levels);

private:
    engine::Ref<SpellCardFrameDisplay> m_frameDisplay;
};

/// The card that reveals a monster, trap or spell card from a chest: a title for a new find and the copies it brings.
/// The kinds' cards add the cell that draws the collectable.
class ChestOpenCollectableCard : public engine::Component {
public:
    static void Describe(engine::Type<ChestOpenCollectableCard>& type);

protected:
    /// Sets the title (`newTitle` for a common find, `specialTitle` with the rarity's name for any other) and the
    /// copies, and answers the levels that the reward brings.
    int ShowTitleAndCount(const CharacterReward& reward, bool isNew, const ICollectable* collectable,
                          std::string_view newTitle, std::string_view specialTitle);

private:
    engine::Ref<Vorlan::SmartText> m_titleText;
    engine::Ref<Vorlan::SmartText> m_quantityText;
};

class ChestOpenMonster final : public ChestOpenCollectableCard {
public:
    static void Describe(engine::Type<ChestOpenMonster>& type);

    void ShowMonster(const CharacterReward& reward, bool isNewHire, const std::shared_ptr<Character>& defender);
    /// Looks the monster up by the reward's id.
    void ShowMonster(const CharacterReward& reward, bool isNewHire);

private:
    engine::Ref<ChestOpenMonsterCell> m_monsterCell;
};

class ChestOpenTrap final : public ChestOpenCollectableCard {
public:
    static void Describe(engine::Type<ChestOpenTrap>& type);

    void ShowTrap(const CharacterReward& reward, bool isNewHire, const std::shared_ptr<Trap>& trap);
    void ShowTrap(const CharacterReward& reward, bool isNewHire);

private:
    engine::Ref<ChestOpenTrapCell> m_monsterCell;
};

class ChestOpenSpellCard final : public ChestOpenCollectableCard {
public:
    static void Describe(engine::Type<ChestOpenSpellCard>& type);

    void ShowSpellCard(const CharacterReward& reward, bool isNewHire, const std::shared_ptr<SpellCard>& spellCard);
    void ShowSpellCard(const CharacterReward& reward, bool isNewHire);

private:
    engine::Ref<ChestOpenSpellCardCell> m_monsterCell;
};

/// A pet from a chest: the card shows what its template holds.
class ChestOpenPet final : public engine::Component {
public:
    void ShowPet(const CharacterReward& /*reward*/) {}
};

} // namespace vusk::game
