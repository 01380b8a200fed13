#pragma once

#include "vorlan/localisation/LocaliseTextExtensions.h"

#include <span>

/// Gives one text, or one localisation key, to several texts at once. Missing texts are passed over.
namespace vusk::Vorlan::TextExtensions {

/// For Text and SmartText alike.
template <class Widget>
void SetText(std::span<Widget* const> texts, std::string_view text) {
    for (Widget* widget : texts) {
        if (widget) {
            widget->SetText(text);
        }
    }
}

/// Each follows later changes of language if it has a LocaliseText beside it.
template <class Widget>
void SetLocalisedText(std::span<Widget* const> texts, std::string_view key) {
    for (Widget* widget : texts) {
        if (widget) {
            LocaliseTextExtensions::SetText(*widget, key);
        }
    }
}

} // namespace vusk::Vorlan::TextExtensions
