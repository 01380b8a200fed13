#pragma once

#include "base/Format.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace vusk::engine {
class Graphic;
class Image;
class InputField;
class Selectable;
class Sprite;
class Text;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

/// Shows, hides and fills widgets that a layout may leave out. Each does nothing when its target is null, empty or
/// already destroyed, so a screen may keep optional widgets and leave their references empty.
namespace vusk::game::UIExtensions {

/// The node of a component is meant. Pass a raw pointer or a Ref.
void Show(engine::Node* node);
void Hide(engine::Node* node);
void SetVisible(engine::Node* node, bool visible);
/// Flips the node's own switch, even while a parent hides it.
void ToggleVisible(engine::Node* node);

inline engine::Node* NodeOf(engine::Node* node) {
    return node;
}
inline engine::Node* NodeOf(const engine::Component* component) {
    return component ? &component->GetNode() : nullptr;
}
template <class T>
engine::Node* NodeOf(const engine::Ref<T>& target) {
    return NodeOf(target.Get());
}

template <class T>
void Show(const T& target) {
    Show(NodeOf(target));
}
template <class T>
void Hide(const T& target) {
    Hide(NodeOf(target));
}
template <class T>
void SetVisible(const T& target, bool visible) {
    SetVisible(NodeOf(target), visible);
}
template <class T>
void ToggleVisible(const T& target) {
    ToggleVisible(NodeOf(target));
}

void DisableInput(engine::Selectable* button);
void EnableInput(engine::Selectable* button);
void SetInputEnabled(engine::Selectable* button, bool enable);
/// False for a missing button.
bool IsInputActive(const engine::Selectable* button);

/// These assign even a value that is shown already.
void SetText(engine::Text* text, std::string_view value);
void SetText(Vorlan::SmartText* text, std::string_view value);
void SetText(engine::InputField* field, std::string_view value);
/// Fills "{0}", "{1}" ... with the parameters, in the device's culture. A bad format throws, as Format does.
void SetText(engine::Text* text, std::string_view format, const std::vector<FormatArg>& parameters);
void SetText(Vorlan::SmartText* text, std::string_view format, const std::vector<FormatArg>& parameters);

void SetColor(engine::Graphic* graphic, engine::Color color);
void SetImage(engine::Image* image, std::shared_ptr<const engine::Sprite> sprite);

/// With a LocaliseText beside it the text follows later changes of language; without one it is written once.
void SetLocalisedText(engine::Text* text, std::string_view key, std::vector<FormatArg> parameters = {});
void SetLocalisedText(Vorlan::SmartText* text, std::string_view key, std::vector<FormatArg> parameters = {});

/// The same, and a LocaliseText that a plain text had put aside is taken back into use.
void SetKeyedText(Vorlan::SmartText* text, std::string_view key, std::vector<FormatArg> parameters = {});
/// A text that is final already, such as a name or a figure. A LocaliseText beside it stands aside: it would write
/// its key's translation over the text whenever it starts or comes back, and would take the text for a key.
void SetPlainText(Vorlan::SmartText* text, std::string_view value);

/// Only a text with a LocaliseText takes them; any other is left as it is.
void SetLocalisedTextParams(engine::Text* text, std::vector<FormatArg> parameters);
void SetLocalisedTextParams(Vorlan::SmartText* text, std::vector<FormatArg> parameters);

} // namespace vusk::game::UIExtensions
