#pragma once

#include "base/Event.h"
#include "engine/canvas/widgets/Selectable.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Action.h"

#include <functional>

namespace vusk::engine {

class Image;
class Text;

VUSK_ENUM(InputContent, Any, Integer, Decimal);

/// One line of text that the player edits, shown in its `label`. A press on it gives it the keyboard; Enter, a press
/// elsewhere or being disabled takes that away.
class InputField : public Selectable {
public:
    /// Given the text, the index in characters at which one is being typed and that character, it returns the
    /// character to insert, or 0 to refuse.
    using Validator = std::function<char32_t(std::u32string_view text, int index, char32_t typed)>;

    static void Describe(Type<InputField>& type);

    const std::string& GetText() const { return m_text; }

    /// Cut to the character limit, but not validated.
    void SetText(std::string_view text);

    /// 0 for none.
    void SetCharacterLimit(int limit) { m_characterLimit = limit; }
    void SetValidator(Validator validator) { m_validator = std::move(validator); }

    bool IsFocused() const;
    void Focus();

    void OnPointerDown(const PointerEvent& event) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// For a change by the player or by code.
    Event<const std::string&> OnValueChanged;

    /// At Enter or a press elsewhere. Being disabled, or the focus going to another field by code, does not count.
    Event<const std::string&> OnEndEdit;

private:
    void Blur();
    void EndEdit();
    void PressKey(Key key);
    void Insert(char32_t typed);
    void Replace(int index, int count, std::u32string_view replacement);
    void Store(std::string text, int caret);
    void ShowText();
    void ShowCaret();

    std::string m_text;
    Ref<Text> m_label;
    Ref<Node> m_placeholder;
    int m_characterLimit = 0;
    InputContent m_content = InputContent::Any;
    Action m_onValueChanged;
    Action m_onEndEdit;

    Validator m_validator;
    Ref<Image> m_caretImage;
    int m_caret = 0;
    double m_caretMovedAt = 0;
    std::int64_t m_focusedInFrame = 0;
};

} // namespace vusk::engine
