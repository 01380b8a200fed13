#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/rewards/presents/PresentDefinition.h"
#include "game/ui/Popup.h"

#include <array>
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

class AdvertisingManager;
class RewardContent;
class SpellDefinition;
class ZVKButton;

using CourierSpellChoices = std::array<std::shared_ptr<const SpellDefinition>, 2>;
using CourierRewardChoices = std::array<std::shared_ptr<RewardContent>, 2>;

/// The two offers of the courier popup, each on its button, with the spell's icon.
class CourierSpellMenu final : public engine::Component {
public:
    /// A spell's icon for its offer button.
    struct SpellMenuVisuals {
        static void Describe(engine::Type<SpellMenuVisuals>& type);

        std::string SpellID;
        std::shared_ptr<const engine::Sprite> SpriteIcon;
    };

    static void Describe(engine::Type<CourierSpellMenu>& type);

    void Populate(const CourierSpellChoices& spellChoices, const CourierRewardChoices& rewardChoices);
    /// The spell's text with its numbers, or what the reward pays.
    static std::string GetDescription(int index, const CourierSpellChoices& spellChoices,
                                      const CourierRewardChoices& rewardChoices);

private:
    std::vector<engine::Ref<engine::Image>> m_leftButtonIcons;
    std::vector<engine::Ref<engine::Image>> m_rightButtonIcons;
    engine::Ref<ZVKButton> m_leftButton;
    engine::Ref<ZVKButton> m_rightButton;
    engine::Ref<Vorlan::SmartText> m_leftButtonText;
    engine::Ref<Vorlan::SmartText> m_rightButtonText;
    std::vector<SpellMenuVisuals> m_spellVisuals;
};

/// Marks the panel that the courier popup shows while the device is offline.
class CourierErrorMenu final : public engine::Component {};

/// What a video courier brings: the player picks one of two offers, watches a rewarded video, and gets the offer when
/// the video earned it. Whatever happens, the delivery ends with the popup. Offline, the choice leads to an apology
/// instead.
class CourierPopup final : public Popup {
public:
    VUSK_NESTED_ENUM(ResultType, None = 0, ChoseOne = 1, ChoseTwo = 2, Cancel = 3);

    static void Describe(engine::Type<CourierPopup>& type);

    ResultType Result() const { return m_resultType; }
    void SetResult(ResultType result) { m_resultType = result; }
    const CourierSpellChoices& SpellChoices() const { return m_spellChoices; }
    const CourierRewardChoices& RewardChoices() const { return m_rewardChoices; }

    void GenerateRewards();
    void GiveReward(int index);

    // Bound to the popup's buttons.
    void ChooseSpellOne();
    void ChooseSpellTwo();
    void ChooseCancelPopup();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine Run();
    engine::Routine WatchVideo();
    void Choose(ResultType result, int index);
    void SendChoiceAnalytics(ResultType selection) const;
    bool PlayerMakesChoice() const { return m_resultType == ResultType::None; }
    void CloseWithoutVideo();

    engine::Ref<CourierErrorMenu> m_errorMenu;
    engine::Ref<CourierSpellMenu> m_spellMenu;
    engine::Ref<engine::Node> m_content;
    ResultType m_resultType = ResultType::None;
    engine::Ref<AdvertisingManager> m_advertisingManager;
    CourierSpellChoices m_spellChoices;
    CourierRewardChoices m_rewardChoices;
    std::array<PresentDefinition::IVISpellType, 2> m_spellTypeChoices{PresentDefinition::IVISpellType::None,
                                                                      PresentDefinition::IVISpellType::None};
    bool m_finished = false;
};

} // namespace vusk::game
