#pragma once

#include "game/debug/DebugMenuTab.h"

#include <memory>
#include <vector>

namespace vusk::engine {
class InputField;
class Text;
} // namespace vusk::engine
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Artifact;
class SpellCard;

/// The spell cards by hand: one chosen card with its state, and buttons that unlock, adopt, level and give
/// duplicates to it, or to all of them, for nothing.
class DebugSpellCardsScreen final : public DebugMenuTab {
public:
    static void Describe(engine::Type<DebugSpellCardsScreen>& type);

    void SaveProfile() override;
    void LoadProfile() override;

    SpellCard* Selected() const;

    void ChangeSpellCard(bool increment);
    /// Levels the chosen card as often as typed, when the player owns it.
    void PromoteSpellCard();
    void LevelAllSpellCards();
    void AddDuplicates();
    void AddDuplicatesAll();
    void UnlockAllSpellCards();
    void BuyAllSpellCards();
    void BuySpellCard();

private:
    void OnCreate() override;
    void Populate();

    engine::Ref<Vorlan::SmartText> m_spellCardName;
    engine::Ref<engine::Text> m_details;
    engine::Ref<Vorlan::SmartText> m_spellDescText;
    engine::Ref<engine::InputField> m_duplicatesInput;
    engine::Ref<engine::InputField> m_levelsInput;
    std::vector<std::shared_ptr<SpellCard>> m_spellCards;
    int m_index = 0;
};

/// The relics by hand: one chosen relic bought or raised with the currency it costs added first, reset, and all of
/// them unlocked, levelled or reset.
class DebugRelicsScreen final : public DebugMenuTab {
public:
    static void Describe(engine::Type<DebugRelicsScreen>& type);

    void SaveProfile() override;
    void LoadProfile() override;

    Artifact* Selected() const;

    void ChangeRelic(bool increment);
    void UnlockPressed();
    void LevelPressed();
    void ResetPressed();
    void UnlockAllButton();
    void LevelAllButton();
    void ResetAllButton();

private:
    void OnCreate() override;
    void Populate();

    engine::Ref<Vorlan::SmartText> m_relicName;
    engine::Ref<engine::Text> m_details;
    engine::Ref<Vorlan::SmartText> m_spellDescText;
    int m_index = 0;
};

} // namespace vusk::game
