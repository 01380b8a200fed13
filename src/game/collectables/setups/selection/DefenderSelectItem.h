#pragma once

#include "engine/content/Asset.h"
#include "engine/render/Sprite.h"
#include "game/collectables/setups/selection/DefenderSelectEntry.h"

#include <vector>

namespace vusk::engine {
class Image;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Defender;
class MonsterStatus;

/// One monster's card in the defender selection: its portrait, name, level and rarity, a badge while it is new, a
/// mark while it stands in some room, and whether it lies dead or fights a raid now. Tapping it opens the monster for
/// the player to confirm; an entry without a monster (the room's own, when the room is empty) takes the room's monster
/// away instead.
///
/// The entry links its screen and its monster weakly; without a screen it hides itself and warns.
class DefenderSelectItem final : public DefenderSelectEntry {
public:
    static void Describe(engine::Type<DefenderSelectItem>& type);

    void Initialize(DefenderSelection& screen, Defender* defender);
    void Populate();
    void NewStatusChanged() override;
    /// Bound to the entry's button.
    void Select();

    Defender* BoundDefender() const { return m_defender.Get(); }

private:
    void RegisterEvents() override;
    void UnRegisterEvents() override;
    void RefreshForLevelUp();

    engine::Ref<engine::Image> m_frame;
    engine::Ref<engine::Image> m_backdrop;
    engine::Ref<engine::Image> m_tag;
    engine::Ref<engine::Image> m_portrait;
    engine::Ref<Vorlan::SmartText> m_name;
    engine::Ref<Vorlan::SmartText> m_level;
    engine::Ref<Vorlan::SmartText> m_rarity;
    engine::Ref<engine::Node> m_placedMark;
    engine::Ref<MonsterStatus> m_statusDisplay;
    /// By rarity: common, rare, epic.
    std::vector<engine::Asset<engine::Sprite>> m_frameSprites;
    std::vector<engine::Asset<engine::Sprite>> m_backdropSprites;
    std::vector<engine::Asset<engine::Sprite>> m_tagSprites;

    engine::Ref<Defender> m_defender;
    engine::Ref<Defender> m_listenedDefender;
};

} // namespace vusk::game
