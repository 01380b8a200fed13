#pragma once

#include "vorlan/localisation/LocaliseTextExtensions.h"

#include <ranges>

/// Gives one text, or one localisation key, to several texts at once. Missing texts are passed over.
namespace vusk::Vorlan::TextExtensions {

/// For any range of pointers to Text or to SmartText.
template <std::ranges::range Texts>
void SetText(const Texts& texts, std::string_view text) {
    for (auto* widget : texts) {
        if (widget) {
            widget->SetText(text);
        }
    }
}

/// Each follows later changes of language if it has a LocaliseText beside it.
template <std::ranges::range Texts>
void SetLocalisedText(const Texts& texts, std::string_view key) {
    for (auto* widget : texts) {
        if (widget) {
            LocaliseTextExtensions::SetText(*widget, key);
        }
    }
}

} // namespace vusk::Vorlan::TextExtensions
