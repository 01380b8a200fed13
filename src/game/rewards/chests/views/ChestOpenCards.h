#pragma once

#include "engine/content/Asset.h"
#include "engine/scene/Component.h"
#include "game/rewards/chests/RewardContent.h"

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

/// Draws one collectable on a card of its rarity: its picture, name, rarity and the level it reaches.
class ChestOpenCollectableCell final : public engine::Component {
public:
    static void Describe(engine::Type<ChestOpenCollectableCell>& type);

    /// Shows the collectable at its level plus `levels`; null shows an empty common card.
    void Initialise(const ICollectable* collectable, int duplicates, int levels);

private:
    engine::Ref<engine::Image> m_frame;
    engine::Ref<engine::Image> m_backdrop;
    engine::Ref<engine::Image> m_tag;
    engine::Ref<Vorlan::SmartText> m_rarityLabel;
    engine::Ref<Vorlan::SmartText> m_name;
    engine::Ref<Vorlan::SmartText> m_level;
    /// By rarity: none, common, rare, epic.
    std::vector<engine::Asset<engine::Sprite>> m_frames;
    std::vector<engine::Asset<engine::Sprite>> m_backdrops;
    std::vector<engine::Asset<engine::Sprite>> m_tags;
};

/// The card that reveals a monster, trap or spell card from a chest: a title for a new find, the copies it brings,
/// and the collectable in its cell.
class ChestOpenCollectableCard : public engine::Component {
public:
    static void Describe(engine::Type<ChestOpenCollectableCard>& type);

protected:
    /// `newTitle` for a common find, `specialTitle` with the rarity's name for any other.
    void ShowCollectable(const CharacterReward& reward, bool isNew, const ICollectable* collectable,
                         std::string_view newTitle, std::string_view specialTitle);

private:
    engine::Ref<Vorlan::SmartText> m_titleText;
    engine::Ref<Vorlan::SmartText> m_quantityText;
    engine::Ref<ChestOpenCollectableCell> m_monsterCell;
};

class ChestOpenMonster final : public ChestOpenCollectableCard {
public:
    void ShowMonster(const CharacterReward& reward, bool isNewHire, const ICollectable* defender) {
        ShowCollectable(reward, isNewHire, defender, "NEW_HIRE", "NEW_HIRE_SPECIAL");
    }
};

class ChestOpenTrap final : public ChestOpenCollectableCard {
public:
    void ShowTrap(const CharacterReward& reward, bool isNewHire, const ICollectable* trap) {
        ShowCollectable(reward, isNewHire, trap, "NEW_TRAP", "NEW_TRAP_SPECIAL");
    }
};

class ChestOpenSpellCard final : public ChestOpenCollectableCard {
public:
    void ShowSpellCard(const CharacterReward& reward, bool isNewHire, const ICollectable* spellCard) {
        ShowCollectable(reward, isNewHire, spellCard, "NEW_SPELL", "NEW_SPELL_SPECIAL");
    }
};

/// A pet from a chest: the card shows what its template holds.
class ChestOpenPet final : public engine::Component {
public:
    void ShowPet(const CharacterReward& /*reward*/) {}
};

} // namespace vusk::game
