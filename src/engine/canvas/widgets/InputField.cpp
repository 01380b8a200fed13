/*
 * Turns key presses and typed characters into edits of a text, with the keyboard focus held in one
 * global that the fields share. OnUpdate passes the focused field's events to PressKey and Insert,
 * whose edits and caret moves end in Store. Store clamps the caret, shows a changed text and tells
 * the listeners. Blur gives up the focus silently, while EndEdit also reports the text.
 */
#include "engine/canvas/widgets/InputField.h"

#include "base/Utf8.h"
#include "engine/Time.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/text/Text.h"
#include "engine/content/Type.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"

namespace vusk::engine {
namespace {

constexpr float CARET_WIDTH = 3;
constexpr double BLINK_SECONDS = 1;

// A single reference, so at most one field has the focus.
struct KeyboardFocus {
    Ref<InputField> field;
};

bool Allows(InputContent content, std::u32string_view text, int index, char32_t typed) {
    if (content == InputContent::Any) {
        return typed >= U' ' && typed != U'\x7f';
    }
    // Nothing may go in front of a minus: a 5 typed at the start of "-3" would make "53" read as
    // "5-3".
    if (index == 0 && text.starts_with(U'-')) {
        return false;
    }
    // Only the first point counts, so "1.5" takes no other.
    const bool isFirstPoint = content == InputContent::Decimal && typed == U'.' && text.find(U'.') == text.npos;
    return (typed >= U'0' && typed <= U'9') || (typed == U'-' && index == 0) || isFirstPoint;
}

int LengthOf(std::string_view text) {
    return static_cast<int>(Utf8Length(text));
}

} // namespace

void InputField::Describe(Type<InputField>& type) {
    type.Base<Selectable>()
        .Field("text", &InputField::m_text)
        .Field("label", &InputField::m_label)
        .Field("placeholder", &InputField::m_placeholder)
        .Field("characterLimit", &InputField::m_characterLimit)
        .Field("content", &InputField::m_content)
        .Field("onValueChanged", &InputField::m_onValueChanged)
        .Field("onEndEdit", &InputField::m_onEndEdit);
}

void InputField::SetText(std::string_view text) {
    // The limit counts characters, not bytes. Without one, the byte count serves, as UTF-8 never
    // has fewer bytes than characters. Allows and the validator apply to typing only.
    const std::u32string characters = ToUtf32(text).substr(0, m_characterLimit > 0 ? m_characterLimit : text.size());
    Store(ToUtf8(characters), static_cast<int>(characters.size()));
}

bool InputField::IsFocused() const {
    return Global<KeyboardFocus>().field.Get() == this;
}

void InputField::Focus() {
    if (IsFocused() || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    if (InputField* other = Global<KeyboardFocus>().field.Get()) {
        // Focus moved by code does not raise the other field's OnEndEdit.
        other->Blur();
    }
    Global<KeyboardFocus>().field = this;
    // The press that led to this focus may lie outside the field, and must not end the edit in the
    // same frame.
    m_focusedInFrame = Time::Frame();
    // The text stays the same; this puts the caret at its end and restarts the blink.
    Store(m_text, LengthOf(m_text));
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (InputField* other = Global<KeyboardFocus>().field.Get(); other && other != this) {
        // Ended before Focus, which would only blur the other field and leave its text unreported.
        other->EndEdit();
    }
    Focus();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    Blur();
}

void InputField::OnUpdate() {
    if (!IsFocused() || !Global<EventSystem>().IsEnabled()) {
        return;
    }
    const Input& input = Global<Input>();
    for (const InputEvent& event : input.KeyboardEvents()) {
        // An earlier event of this frame, such as Enter, may have ended the edit. The rest are
        // then not for this field.
        if (!IsFocused()) {
            return;
        }
        if (const auto* pressed = std::get_if<KeyPressed>(&event)) {
            PressKey(pressed->key);
        } else {
            std::ranges::for_each(ToUtf32(std::get<TextTyped>(event).utf8), [this](char32_t typed) { Insert(typed); });
        }
    }
    const Node* hovered = Global<EventSystem>().HoveredNode();
    // A press over no node at all counts as outside too.
    if (input.WasPointerPressed() && Time::Frame() != m_focusedInFrame && !(hovered && hovered->IsWithin(GetNode()))) {
        EndEdit();
    }
    ShowCaret();
}

void InputField::Blur() {
    if (IsFocused()) {
        Global<KeyboardFocus>().field = nullptr;
        // The focus is already gone here, so this call hides the caret.
        ShowCaret();
    }
}

void InputField::EndEdit() {
    if (IsFocused()) {
        Blur();
        // A copy, so that OnEndEdit gets the same text as the action even if the action changes
        // the field.
        const std::string text = m_text;
        m_onEndEdit.Invoke(text);
        OnEndEdit.Raise(text);
    }
}

void InputField::PressKey(Key key) {
    switch (key) {
    case Key::Escape:
    case Key::F12: break;
    case Key::Enter: EndEdit(); break;
    // With the caret at 3 this removes the character at 2 and leaves the caret there. At 0 the
    // count is 0.
    case Key::Backspace: Replace(std::max(m_caret - 1, 0), m_caret > 0 ? 1 : 0, {}); break;
    // Behind the last character there is nothing to remove, and replace accepts that index.
    case Key::Delete: Replace(m_caret, 1, {}); break;
    // May pass -1, which Store clamps to 0.
    case Key::Left: Store(m_text, m_caret - 1); break;
    case Key::Right: Store(m_text, m_caret + 1); break;
    case Key::Home: Store(m_text, 0); break;
    case Key::End: Store(m_text, LengthOf(m_text)); break;
    }
}

void InputField::Insert(char32_t typed) {
    const std::u32string text = ToUtf32(m_text);
    if ((m_characterLimit > 0 && std::ssize(text) >= m_characterLimit) || !Allows(m_content, text, m_caret, typed)) {
        return;
    }
    // A validator may put another character in place of the typed one, or refuse it by returning
    // 0.
    if (const char32_t accepted = m_validator ? m_validator(text, m_caret, typed) : typed) {
        Replace(m_caret, 0, {&accepted, 1});
    }
}

void InputField::Replace(int index, int count, std::u32string_view replacement) {
    // Works on UTF-32, where an index is a character. An index past the end would throw, which
    // Store's clamp of the caret prevents.
    Store(ToUtf8(ToUtf32(m_text).replace(index, count, replacement)), index + static_cast<int>(replacement.size()));
}

void InputField::Store(std::string text, int caret) {
    m_caret = std::clamp(caret, 0, LengthOf(text));
    // The blink starts over at each edit or move, so the caret is lit while the player types.
    m_caretMovedAt = Time::UnscaledNow();
    if (Assign(m_text, text)) {
        ShowText();
        m_onValueChanged.Invoke(text);
        OnValueChanged.Raise(text);
    }
}

void InputField::ShowText() {
    if (m_label) {
        // Tags in what the player types must show as typed. Without tags and wrapping each
        // character has its quad, so the caret's index matches the label's.
        m_label->SetRichText(false);
        m_label->SetWrap(false);
        m_label->SetText(m_text);
    }
    if (m_placeholder) {
        m_placeholder->SetActive(m_text.empty());
    }
}

void InputField::ShowCaret() {
    // The image is made at the first focus; until then there is nothing to hide.
    if (!m_label || (!m_caretImage && !IsFocused())) {
        return;
    }
    if (!m_caretImage) {
        m_caretImage = Node::Create("Caret", &m_label->GetNode()).AddComponent<Image>();
        m_caretImage->GetRect().SetAnchor(Anchor::Center);
    }
    // Lit for the first half of each second: at 0.3 and 1.2 after the last move, but not at 0.7.
    const bool isLit =
        IsFocused() && std::fmod(Time::UnscaledNow() - m_caretMovedAt, BLINK_SECONDS) < BLINK_SECONDS / 2;
    m_caretImage->SetColor(m_label->GetColor().WithAlpha(isLit ? 1 : 0));
    const Rect place = m_label->CaretAt(m_caret);
    m_caretImage->GetRect().SetSizeDelta({CARET_WIDTH, place.Height()});
    m_caretImage->GetRect().SetLocalPosition(place.Centre());
}

} // namespace vusk::engine
