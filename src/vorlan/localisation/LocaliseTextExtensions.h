#pragma once

#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseText.h"

/// Gives a Text or a SmartText a key, whether or not there is a LocaliseText beside it.
namespace vusk::Vorlan::LocaliseTextExtensions {

/// Without a LocaliseText the translation is written once, and does not follow the language.
template <class Widget>
void SetText(Widget& widget, std::string_view key, std::vector<FormatArg> parameters = {}) {
    if (auto* localiser = widget.template GetComponent<LocaliseText>()) {
        localiser->SetKey(key, std::move(parameters));
    } else {
        widget.SetText(Localisation::TranslateWithParameter(key, parameters));
    }
}

/// The key, or without a LocaliseText what the widget shows.
template <class Widget>
const std::string& GetText(const Widget& widget) {
    const auto* localiser = widget.template GetComponent<LocaliseText>();
    return localiser ? localiser->Key() : widget.GetText();
}

/// Does nothing without a LocaliseText.
inline void SetParams(const engine::Component& widget, std::vector<FormatArg> parameters) {
    if (auto* localiser = widget.GetComponent<LocaliseText>()) {
        localiser->SetParameters(std::move(parameters));
    }
}

} // namespace vusk::Vorlan::LocaliseTextExtensions
