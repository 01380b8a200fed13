#pragma once

#include "engine/animation/IAnimationStateCompleteListener.h"
#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/pvp/factions/Faction.h"

#include <functional>
#include <string>
#include <vector>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::engine {
class Animator;
class Image;
class Sprite;
} // namespace vusk::engine

namespace vusk::game {

/// The celebration over the faction choice once the player has joined a school. Closing it (a tap) makes the choice
/// final: only then is the player's school set.
class FactionJoinedPopup final : public engine::Component, public engine::IAnimationStateCompleteListener {
public:
    /// The look of one school in the celebration.
    struct FactionsTemplate {
        static void Describe(engine::Type<FactionsTemplate>& type);

        Faction faction = Faction::Null;
        engine::Asset<engine::Sprite> sprite;
        engine::Asset<engine::Sprite> factionMask;
        engine::Asset<engine::Sprite> factionGlow;
        engine::Color color;
        std::string factionCode;
    };

    static void Describe(engine::Type<FactionJoinedPopup>& type);

    void Show(std::function<void()> callback, Faction faction);
    void Close();
    void DelayedClose();
    bool IsOpen() const { return m_isOpen; }
    Faction JoinedFaction() const { return m_faction; }

    void OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) override;

private:
    engine::Routine CloseLater(float seconds);

    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::Image> m_factionImage;
    engine::Ref<engine::Image> m_factionMask;
    engine::Ref<engine::Image> m_factionGlow;
    engine::Ref<engine::Image> m_glow;
    engine::Ref<Vorlan::SmartText> m_factionText;
    std::vector<FactionsTemplate> m_factionsTemplate;
    float m_delayedClose = 5;
    bool m_isOpen = false;
    Faction m_faction = Faction::Null;
    std::function<void()> m_callback;
};

} // namespace vusk::game
