#include "game/tutorial/TutorialSpeech.h"

#include "engine/Global.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialTargets.h"
#include "game/tutorial/TutorialViewController.h"
#include "game/tutorial/TutorialViewReferences.h"
#include "game/tutorial/TutorialViews.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {
namespace {

constexpr std::string_view PLAYER_NAME = "{playername}";

struct DismissedEvent {
    Event<> event;
};

struct PopupOpenFlag {
    bool isOpen = false;
};

std::string WithPlayerName(std::string text) {
    if (text.find(PLAYER_NAME) == std::string::npos) {
        return text;
    }
    const auto name = Vorlan::KeyValueStorage::GetValue<std::string>("vusk.pvp.name", "");
    for (std::size_t at = text.find(PLAYER_NAME); at != std::string::npos;
         at = text.find(PLAYER_NAME, at + name.size())) {
        text.replace(at, PLAYER_NAME.size(), name);
    }
    return text;
}

} // namespace

std::optional<TutorialSpeechData> TutorialSpeechQueue::PopText() {
    if (m_pendingSpeech.empty()) {
        return std::nullopt;
    }
    TutorialSpeechData line = std::move(m_pendingSpeech.front());
    m_pendingSpeech.pop_front();
    return line;
}

Event<>& TutorialEvents::OnTutorialDismissed() {
    return engine::Global<DismissedEvent>().event;
}

void TutorialEvents::FireOnTutorialDismissed() {
    // Those added while it is delivered hear only the next dismissal.
    OnTutorialDismissed().Raise();
}

void TutorialPopup::Describe(engine::Type<TutorialPopup>& type) {
    type.Field("characters", &TutorialPopup::m_characters)
        .Field("tapToContinuePrompt", &TutorialPopup::m_tapToContinuePrompt)
        .Field("textField", &TutorialPopup::m_textField)
        .Field("textFieldOther", &TutorialPopup::m_textFieldOther)
        .Field("withCharacter", &TutorialPopup::m_withCharacter)
        .Field("withoutCharacter", &TutorialPopup::m_withoutCharacter)
        .Field("darkenator", &TutorialPopup::m_darkenator)
        .Field("animator", &TutorialPopup::m_animator)
        .Field("box", &TutorialPopup::m_box)
        .Action("OnInteraction", &TutorialPopup::OnInteraction);
}

bool& TutorialPopup::IsOpen() {
    return engine::Global<PopupOpenFlag>().isOpen;
}

void TutorialPopup::ResetTriggers() {
    if (engine::Animator* animator = m_animator.Get()) {
        for (const char* trigger : {"IntroCharacter", "IntroNoCharacter", "IntroFullCharacter", "OutroCharacter",
                                    "OutroNoCharacter", "OuttroFullCharacter", "NewText"}) {
            animator->ResetTrigger(trigger);
        }
    }
}

void TutorialPopup::SetTrigger(const char* trigger) {
    if (engine::Animator* animator = m_animator.Get()) {
        animator->SetTrigger(trigger);
    }
}

void TutorialPopup::Show() {
    m_isWaitingForClose = false;
    ResetTriggers();
    GetNode().SetActive(true);
    ShowNextLine();
}

void TutorialPopup::ShowNextLine() {
    const auto manager = ManagerCollection::Get<TutorialManager>();
    std::optional<TutorialSpeechData> line = manager ? manager->SpeechQueue().PopText() : std::nullopt;
    if (line) {
        ShowLine(*line);
        return;
    }
    m_lastShownCharacterID.clear();
    PlaySound(SFXAudioKey::TutorialPopup_Dismiss);
    AnimateOut();
}

void TutorialPopup::ShowLine(const TutorialSpeechData& line) {
    m_elapsedTime = 0;
    const std::string text = WithPlayerName(Vorlan::Localisation::Translate(line.ID));
    for (const auto& field : {m_textField, m_textFieldOther}) {
        if (field) {
            field->SetText(text);
        }
    }
    const auto manager = ManagerCollection::Get<TutorialManager>();
    // A speaker that the content does not list speaks in the box without a portrait.
    const TutorialCharacterData* speaker = manager ? manager->TutorialData().GetCharacter(line.Character) : nullptr;
    const bool inEnvironment = speaker && speaker->InEnvironment;
    const bool outsideBox = speaker && speaker->ShowOutsideBox;
    const bool hasPortrait = speaker && !inEnvironment;
    if (m_withCharacter) {
        m_withCharacter->SetActive(hasPortrait);
    }
    if (m_isOpen && m_hasCurrentCharacter && m_currentCharacter == line.Character) {
        SetTrigger("NewText");
    } else {
        m_currentCharacter = line.Character;
        m_hasCurrentCharacter = true;
        SetTrigger(outsideBox                  ? "IntroFullCharacter"
                   : inEnvironment || !speaker ? "IntroNoCharacter"
                                               : "IntroCharacter");
        m_isOpen = true;
        IsOpen() = true;
    }
    const bool withoutCharacter = !hasPortrait || outsideBox;
    if (m_withoutCharacter) {
        m_withoutCharacter->SetActive(withoutCharacter);
        Vorlan::ZVKLog::Debug("result {0}; set {1}", withoutCharacter, m_withoutCharacter->IsActiveSelf());
    }
    if (m_darkenator) {
        m_darkenator->SetEnabled(!inEnvironment && !outsideBox);
    }
    if (line.Character != m_lastShownCharacterID) {
        PlaySound(speaker ? speaker->AudioKey : SFXAudioKey::TutorialPopup_Dismiss);
        m_lastShownCharacterID = line.Character;
    } else {
        PlaySound(SFXAudioKey::TutorialPopup_Dismiss);
    }
    for (const auto& [key, portrait] : m_characters) {
        if (portrait) {
            portrait->SetActive(false);
        }
    }
    if (speaker) {
        const auto withFace = m_characters.find(line.Character + ":" + line.Face);
        const auto bare = m_characters.find(line.Character);
        if (withFace != m_characters.end() && withFace->second) {
            withFace->second->SetActive(true);
        } else if (bare != m_characters.end() && bare->second) {
            bare->second->SetActive(true);
        }
    }
}

void TutorialPopup::OnUpdate() {
    m_elapsedTime += engine::Time::Delta();
    if (m_tapToContinuePrompt) {
        const bool shown = m_isOpen && m_elapsedTime >= TAP_FREQUENCY;
        if (m_tapToContinuePrompt->IsActiveSelf() != shown) {
            m_tapToContinuePrompt->SetActive(shown);
        }
    }
    if (m_isOpen) {
        KeepClearOfTargets();
    }
}

// A screen's buttons often lie just where the box sits, and a line that asks for a tap on one would hide it: the box
// goes to the head of the screen while a hole or the finger's target would lie under it, and comes back after.
void TutorialPopup::KeepClearOfTargets() {
    const auto manager = ManagerCollection::Get<TutorialManager>();
    const TutorialViewController* controller = manager ? manager->ViewController() : nullptr;
    const TutorialViewReferences* views = controller ? controller->Views() : nullptr;
    const TutorialDarkenator* darkenator = views ? views->Darkenator() : nullptr;
    const TutorialFinger* finger = views ? views->Finger() : nullptr;
    if (!m_box || !darkenator) {
        return;
    }
    // Measured where it stands at its full size, not while it grows in or shrinks out, so that a resized screen is
    // measured anew; the portrait stands out above the box, by its head, its hat and the candle on it, each of which is
    // drawn beyond the portrait's own rectangle.
    const engine::Vec2 scale = m_box->GetNode().LocalScale();
    if (!m_atTop && std::abs(scale.x - 1) < 0.01F && std::abs(scale.y - 1) < 0.01F) {
        std::optional<engine::Rect> place = darkenator->Measure(*m_box);
        for (const auto& [key, portrait] : m_characters) {
            if (!portrait || !portrait->IsActive()) {
                continue;
            }
            for (const engine::Image* part : portrait->GetComponentsInChildren<engine::Image>()) {
                const auto* rect = part->GetNode().GetComponent<engine::RectTransform>();
                const std::optional<engine::Rect> drawn = rect ? darkenator->Measure(*rect) : std::nullopt;
                if (place && drawn) {
                    place = place->Union(*drawn);
                }
            }
        }
        m_placeAtFoot = place;
    }
    if (!m_placeAtFoot) {
        return;
    }
    bool inTheWay = false;
    if (darkenator->GetNode().IsActive()) {
        for (const engine::Rect& hole : darkenator->Holes()) {
            inTheWay = inTheWay || hole.Overlaps(*m_placeAtFoot);
        }
    }
    if (finger && finger->GetNode().IsActive() && !finger->TargetId().empty() &&
        TutorialTargets::FindTarget(finger->TargetId())) {
        inTheWay = inTheWay || finger->GetTargetRect(finger->TargetId()).Overlaps(*m_placeAtFoot);
    }
    if (inTheWay != m_atTop) {
        MoveBox(inTheWay);
    }
}

// The box and the shade behind it are mirrored from the foot of the screen to its head, or back.
void TutorialPopup::MoveBox(bool atTop) {
    m_atTop = atTop;
    const auto mirror = [](engine::RectTransform& rect) {
        const engine::Vec2 anchorMin = rect.AnchorMin();
        const engine::Vec2 anchorMax = rect.AnchorMax();
        const engine::Vec2 pivot = rect.Pivot();
        const engine::Vec2 position = rect.AnchoredPosition();
        rect.SetAnchorMin({anchorMin.x, 1 - anchorMax.y});
        rect.SetAnchorMax({anchorMax.x, 1 - anchorMin.y});
        rect.SetPivot({pivot.x, 1 - pivot.y});
        rect.SetAnchoredPosition({position.x, -position.y});
    };
    mirror(*m_box);
    if (auto* shade = m_darkenator ? m_darkenator->GetNode().GetComponent<engine::RectTransform>() : nullptr) {
        mirror(*shade);
    }
}

void TutorialPopup::OnInteraction() {
    if (m_elapsedTime < TAP_FREQUENCY || !m_isOpen) {
        return;
    }
    // The dismissal finishes the step first, so that a following line is queued before the box looks for one.
    TutorialEvents::FireOnTutorialDismissed();
    ShowNextLine();
}

bool TutorialPopup::BackPressed() {
    if (m_elapsedTime >= TAP_FREQUENCY) {
        OnInteraction();
    }
    return true;
}

void TutorialPopup::AnimateOut() {
    m_isOpen = false;
    IsOpen() = false;
    m_hasCurrentCharacter = false;
    m_isWaitingForClose = true;
    SetTrigger("OutroCharacter");
    SetTrigger("OutroNoCharacter");
    SetTrigger("OuttroFullCharacter");
    if (!m_animator) {
        Hide();
    }
}

void TutorialPopup::OnAnimationComplete(engine::Animator& /*animator*/, const engine::AnimatorStateInfo& /*stateInfo*/,
                                        int /*layerIndex*/) {
    if (m_isWaitingForClose) {
        if (const auto manager = ManagerCollection::Get<TutorialManager>(); manager && manager->ViewController()) {
            manager->ViewController()->HidePopup();
        } else {
            Hide();
        }
    }
}

void TutorialPopup::Hide() {
    m_isWaitingForClose = false;
    ResetTriggers();
    GetNode().SetActive(false);
    m_isOpen = false;
    IsOpen() = false;
    m_hasCurrentCharacter = false;
}

} // namespace vusk::game
