#pragma once

#include "game/social/ShareObject.h"

#include <memory>

namespace vusk::game {

class CharacterAnimator;
class CollectableFramePopulator;
class Defender;
class MonsterFrameDisplay;
class SpellCard;
class SpellCardFrameDisplay;
class Trap;
class TrapFrameDisplay;

/// The share card of a monster: its frame, its name and texts, and its figure, which attacks when tapped.
class CharacterShare final : public ShareObject {
public:
    static void Describe(engine::Type<CharacterShare>& type);

    void Populate(std::shared_ptr<Defender> character, engine::AnimatorId animNameHash, float animNormalisedTime);
    void CreateVisual(engine::AnimatorId animNameHash, float animNormalisedTime) override;
    void OnClicked() override;

    CharacterAnimator* FigureAnimator() const { return m_characterAnimator.Get(); }

private:
    void OnEnable() override;

    engine::Ref<MonsterFrameDisplay> m_display;
    engine::Ref<CollectableFramePopulator> m_framePopulator;
    /// Where the figure stands, for the layout; the card does not read it.
    engine::Ref<engine::Node> m_characterBounds;
    engine::Ref<engine::Node> m_characterContainer;
    engine::Ref<engine::Node> m_appleBadge;
    engine::Ref<engine::Node> m_googleBadge;
    engine::Ref<CharacterAnimator> m_characterAnimator;
    std::shared_ptr<Defender> m_character;
};

/// The share card of a trap, with its figure, which springs when tapped.
class TrapShare final : public ShareObject {
public:
    /// Drawn smaller than its template, whose figure is too large for the card.
    static constexpr const char* SHRUNK_TRAP = "trap_common_workload_wham_damage";
    static constexpr float SHRUNK_SCALE = 0.65f;

    static void Describe(engine::Type<TrapShare>& type);

    void Populate(std::shared_ptr<Trap> trap, engine::AnimatorId animNameHash, float animNormalisedTime);
    void CreateVisual(engine::AnimatorId animNameHash, float animNormalisedTime) override;
    void OnClicked() override;

    CharacterAnimator* FigureAnimator() const { return m_trapAnimator.Get(); }

private:
    engine::Ref<TrapFrameDisplay> m_display;
    engine::Ref<CollectableFramePopulator> m_framePopulator;
    engine::Ref<engine::Node> m_trapBounds;
    engine::Ref<engine::Node> m_trapContainer;
    engine::Ref<CharacterAnimator> m_trapAnimator;
    std::shared_ptr<Trap> m_trap;
};

/// The share card of a spell card: its face and texts, with no figure.
class SpellCardShare final : public ShareObject {
public:
    static void Describe(engine::Type<SpellCardShare>& type);

    void Populate(std::shared_ptr<SpellCard> spellCard);
    void CreateVisual(engine::AnimatorId /*animNameHash*/, float /*animNormalisedTime*/) override {}
    void OnClicked() override {}

private:
    engine::Ref<SpellCardFrameDisplay> m_display;
    engine::Ref<CollectableFramePopulator> m_framePopulator;
};

} // namespace vusk::game
