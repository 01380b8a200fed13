/*
 * Puts a null test in front of each widget call, so that callers can pass optional targets without
 * testing them. The visibility and input helpers each come down to one setter, and the text
 * helpers either write a finished string or hand a key to LocaliseTextExtensions. For a SmartText,
 * SetKeyedText and SetPlainText also switch the LocaliseText beside it on or off, while the
 * SetText overloads leave it as it is.
 */
#include "game/ui/widgets/UIExtensions.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/text/Text.h"
#include "engine/canvas/widgets/InputField.h"
#include "vorlan/localisation/LocaliseTextExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game::UIExtensions {

void Show(engine::Node* node) {
    SetVisible(node, true);
}

void Hide(engine::Node* node) {
    SetVisible(node, false);
}

void SetVisible(engine::Node* node, bool visible) {
    if (node) {
        node->SetActive(visible);
    }
}

void ToggleVisible(engine::Node* node) {
    if (node) {
        // Reads the node's own flag, because that is the one SetActive writes. Under a hidden
        // parent a node whose flag is on is switched off here, although nothing changes on screen.
        node->SetActive(!node->IsActiveSelf());
    }
}

void DisableInput(engine::Selectable* button) {
    SetInputEnabled(button, false);
}

void EnableInput(engine::Selectable* button) {
    SetInputEnabled(button, true);
}

void SetInputEnabled(engine::Selectable* button, bool enable) {
    if (button) {
        button->SetInteractable(enable);
    }
}

bool IsInputActive(const engine::Selectable* button) {
    return button && button->Interactable();
}

void SetText(engine::Text* text, std::string_view value) {
    if (text) {
        text->SetText(value);
    }
}

void SetText(Vorlan::SmartText* text, std::string_view value) {
    if (text) {
        text->SetText(value);
    }
}

void SetText(engine::InputField* field, std::string_view value) {
    if (field) {
        field->SetText(value);
    }
}

void SetText(engine::Text* text, std::string_view format, const std::vector<FormatArg>& parameters) {
    if (text) {
        // Formatting happens inside the null test, so a bad format goes unnoticed while the target
        // is missing. "{0}/{1}" with 3 and 10 gives "3/10".
        text->SetText(FormatList(Culture::Device(), format, parameters));
    }
}

void SetText(Vorlan::SmartText* text, std::string_view format, const std::vector<FormatArg>& parameters) {
    if (text) {
        text->SetText(FormatList(Culture::Device(), format, parameters));
    }
}

void SetColor(engine::Graphic* graphic, engine::Color color) {
    if (graphic) {
        graphic->SetColor(color);
    }
}

void SetImage(engine::Image* image, std::shared_ptr<const engine::Sprite> sprite) {
    if (image) {
        // The sprite came by value, so moving it passes on the caller's share without another
        // count.
        image->SetSprite(std::move(sprite));
    }
}

void SetLocalisedText(engine::Text* text, std::string_view key, std::vector<FormatArg> parameters) {
    if (text) {
        Vorlan::LocaliseTextExtensions::SetText(*text, key, std::move(parameters));
    }
}

void SetLocalisedText(Vorlan::SmartText* text, std::string_view key, std::vector<FormatArg> parameters) {
    if (text) {
        Vorlan::LocaliseTextExtensions::SetText(*text, key, std::move(parameters));
    }
}

void SetKeyedText(Vorlan::SmartText* text, std::string_view key, std::vector<FormatArg> parameters) {
    if (!text) {
        return;
    }
    // The key first: a localiser coming back takes its old key, or else what the label shows, and shows that.
    Vorlan::LocaliseTextExtensions::SetText(*text, key, std::move(parameters));
    // A text without a LocaliseText has nothing to switch on and just keeps what the call above
    // wrote.
    if (auto* localiser = text->GetComponent<Vorlan::LocaliseText>()) {
        localiser->SetEnabled(true);
    }
}

void SetPlainText(Vorlan::SmartText* text, std::string_view value) {
    if (!text) {
        return;
    }
    // Switched off before the write below. It stays off until something enables it again, as
    // SetKeyedText does.
    if (auto* localiser = text->GetComponent<Vorlan::LocaliseText>()) {
        localiser->SetEnabled(false);
    }
    text->SetText(value);
}

void SetLocalisedTextParams(engine::Text* text, std::vector<FormatArg> parameters) {
    if (text) {
        Vorlan::LocaliseTextExtensions::SetParams(*text, std::move(parameters));
    }
}

void SetLocalisedTextParams(Vorlan::SmartText* text, std::vector<FormatArg> parameters) {
    if (text) {
        Vorlan::LocaliseTextExtensions::SetParams(*text, std::move(parameters));
    }
}

} // namespace vusk::game::UIExtensions
