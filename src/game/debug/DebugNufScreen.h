#pragma once

#include "game/debug/DebugMenuTab.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::engine {
class Text;
}
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

struct TutorialActionData;
struct TutorialConditionData;
struct TutorialData;

/// The tutorials by hand: each with its finished state, the chosen one's conditions and steps written out, and
/// buttons that skip the running tutorial, reset all or one, and complete one at once by doing its lasting steps.
class DebugNufScreen final : public DebugMenuTab {
public:
    static void Describe(engine::Type<DebugNufScreen>& type);

    void SaveProfile() override;
    void LoadProfile() override;

    void IncreaseTutorialIndex(bool increment);
    void SkipButtonPressed();
    void ResetAll();
    void ResetCurrentNUF();
    /// Does what stays of the chosen tutorial's steps, leaving out those that wait, speak, point or stage the first
    /// session, and marks it completed.
    void SkipCurrentNUF();

    /// Whether "complete now" leaves a step of this class out.
    static bool IsLeftOut(std::string_view className);
    /// Whether any of `values` occurs in `text`, whatever the letter case.
    static bool ContainsIgnoreCase(std::string_view text, std::span<const std::string_view> values);
    /// The readable form of a tutorial's conditions or steps.
    static std::string ConditionsText(const std::vector<TutorialConditionData>& conditions);
    static std::string ActionsText(const std::vector<TutorialActionData>& actions);

protected:
    /// The tutorial tab's keys spell the abbreviation in capitals.
    std::string ShortName() const override { return "DebugNUF"; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void Populate();
    const TutorialData* Selected() const;

    std::string m_currentNUFFinishedColor = "Go";
    std::string m_currentNUFNotFinishedColor = "Danger";
    engine::Ref<Vorlan::SmartText> m_currentNUFStep;
    engine::Ref<engine::Text> m_tutorialName;
    engine::Ref<Vorlan::SmartText> m_idText;
    engine::Ref<engine::Text> m_compeltedText;
    engine::Ref<engine::Text> m_conditionsText;
    engine::Ref<engine::Text> m_skipConditionsText;
    engine::Ref<engine::Text> m_actionsText;
    int m_index = 0;
};

} // namespace vusk::game
