#pragma once

#include "base/Event.h"
#include "engine/animation/IAnimationStateCompleteListener.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <deque>
#include <map>
#include <optional>
#include <string>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::engine {
class Animator;
class Image;
class RectTransform;
} // namespace vusk::engine

namespace vusk::game {

struct TutorialCharacterData;

/// One line that a speaker says: the key of its text, who says it, with which face, and to which school's players
/// ("Null" for all).
struct TutorialSpeechData {
    std::string ID;
    std::string Character;
    std::string Face;
    std::string Faction = "Null";
};

/// The lines waiting for the speech popup, oldest first. Only the popup takes them out.
class TutorialSpeechQueue final {
public:
    void QueueText(TutorialSpeechData data) { m_pendingSpeech.push_back(std::move(data)); }
    std::optional<TutorialSpeechData> PopText();
    bool IsEmpty() const { return m_pendingSpeech.empty(); }

private:
    std::deque<TutorialSpeechData> m_pendingSpeech;
};

/// Raised when the player dismisses a line.
class TutorialEvents final {
public:
    static Event<>& OnTutorialDismissed();
    static void FireOnTutorialDismissed();
};

/// The box in which the tutorial's speakers talk, with a portrait, a prompt to tap on, and an animation in and out.
/// A tap (or the back key) moves on to the next line once a line has been shown for 0.6 seconds; the conversation
/// runs on in the open box for as long as lines come, and the box goes when none is left. It sits at the foot of the
/// screen, and moves to its head while what the finger points at or a hole in the darkening would lie under it.
class TutorialPopup final : public engine::Component, public engine::IAnimationStateCompleteListener {
public:
    static constexpr float TAP_FREQUENCY = 0.6F;

    static void Describe(engine::Type<TutorialPopup>& type);

    /// True while the box is open; the PvP battle keeps its pause away meanwhile.
    static bool& IsOpen();

    bool Open() const { return m_isOpen; }
    void Show();
    void Hide();
    /// A tap on the box.
    void OnInteraction();
    /// The back key: as a tap once the line has been read. Always keeps the key.
    bool BackPressed();
    float ElapsedTime() const { return m_elapsedTime; }
    /// Whether the box has moved to the head of the screen, out of the way of what the lesson shows.
    bool AtTop() const { return m_atTop; }

    void OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) override;

private:
    void OnUpdate() override;
    void ShowNextLine();
    void ShowLine(const TutorialSpeechData& line);
    void AnimateOut();
    void ResetTriggers();
    void SetTrigger(const char* trigger);
    void KeepClearOfTargets();
    void MoveBox(bool atTop);

    std::map<std::string, engine::Ref<engine::Node>> m_characters;
    engine::Ref<engine::Node> m_tapToContinuePrompt;
    engine::Ref<Vorlan::SmartText> m_textField;
    engine::Ref<Vorlan::SmartText> m_textFieldOther;
    engine::Ref<engine::Node> m_withCharacter;
    engine::Ref<engine::Node> m_withoutCharacter;
    engine::Ref<engine::Image> m_darkenator;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::RectTransform> m_box;
    /// Where the box and its portrait lie at the foot of the screen, measured there.
    std::optional<engine::Rect> m_placeAtFoot;
    bool m_atTop = false;
    float m_elapsedTime = 0;
    std::string m_lastShownCharacterID;
    bool m_isOpen = false;
    std::string m_currentCharacter;
    bool m_hasCurrentCharacter = false;
    bool m_isWaitingForClose = false;
};

} // namespace vusk::game
