#pragma once

#include "base/Enum.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vusk::engine {
class Image;
class Slider;
} // namespace vusk::engine
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

struct PVEAssaultResult;
class ZVKButton;
class LadderPopulator;

/// One line of the assault results: a label and a score.
class EventScorePopulator final : public engine::Component {
public:
    static void Describe(engine::Type<EventScorePopulator>& type);

    void Populate(const std::string& label, const std::string& score);

private:
    engine::Ref<Vorlan::SmartText> m_label;
    engine::Ref<Vorlan::SmartText> m_score;
};

/// The results of one assault of an event run: each assault's score, the rooms taken, the run's and the event's
/// points with the next ladder step, and the choice to end the run or to buy the next assault.
class EventResultsPopup final : public Popup {
public:
    VUSK_NESTED_ENUM(Decision, None = 0, EndRun = 1, Continue = 2);

    static constexpr std::array<const char*, 10> ORDINAL_TRANSLATION = {"1ST", "2ND", "3RD", "4TH", "5TH",
                                                                        "6TH", "7TH", "8TH", "9TH", "10TH"};

    static void Describe(engine::Type<EventResultsPopup>& type);

    void Populate(const PVEAssaultResult& result, bool isPVEEvent, bool isLastAssault);
    void CheckContinueButton(std::int64_t assaultEventId);
    void OkayButtonPressed();
    void ContinueButtonPressed();
    /// The label of the n-th assault's line, 0 for the first.
    static std::string AssaultLabel(int index);

    std::function<void(Decision)> Reply;

private:
    void OnPopupFocused() override;
    bool BackPressed() override;
    void OnDestroy() override;
    void OnEventExpired();
    void ShowRunsChest();
    void StopListening();

    engine::Ref<engine::Node> m_scoreTemplate;
    engine::Ref<engine::Node> m_scoreContainer;
    engine::Ref<engine::Node> m_chestContainer;
    engine::Ref<engine::Node> m_chestVisibleTemplate;
    engine::Ref<engine::Node> m_chestInvisibleTemplate;
    /// The chest of each difficulty, easiest first, which the row of chests takes for the run's.
    std::vector<engine::Ref<engine::Image>> m_chestPictures;
    engine::Ref<EventScorePopulator> m_highScore;
    std::vector<engine::Ref<engine::Node>> m_afterLastAssault;
    std::vector<engine::Ref<engine::Node>> m_beforeLastAssault;
    engine::Ref<Vorlan::SmartText> m_remainingText;
    engine::Ref<ZVKButton> m_continueButton;
    std::vector<engine::Ref<Vorlan::SmartText>> m_continueCostTexts;
    /// The continue button's labels move up to make room for the price while it shows, and keep their own margins,
    /// which centre them, while the next assault is free.
    std::vector<engine::Ref<engine::RectTransform>> m_pricedLabels;
    engine::Vec4 m_pricedLabelMargins;
    std::vector<engine::Vec4> m_ownLabelMargins;
    engine::Ref<Vorlan::SmartText> m_scoreText;
    engine::Ref<engine::Slider> m_progressFill;
    engine::Ref<LadderPopulator> m_nextRung;
    std::vector<engine::Ref<engine::Node>> m_madeLines;
    bool m_listening = false;
};

} // namespace vusk::game
